#pragma once
// Calls that log, instead of propagating, any exception, naming where it came from. Every engine
// callback boundary (frame callbacks, routines, tweens, continuations, widget events) goes through
// them so that one fault never stops the frame.
#include <exception>
#include <functional>
#include <string_view>

namespace engine {

void InvokeGuarded(std::string_view origin, const std::function<void()>& fn);
void LogCallbackException(std::string_view origin, const std::exception& e);
// The same for an exception held as a pointer (coroutines keep theirs); non-standard ones too.
void LogException(std::string_view origin, std::exception_ptr error);

}  // namespace engine
