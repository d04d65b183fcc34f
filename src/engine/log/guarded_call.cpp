/*
 * Turns a throw into an error line in the log: InvokeGuarded passes on what it caught as a
 * pointer, and LogException rethrows it to tell standard exceptions, which have a message, from
 * all others.
 */
#include "engine/log/guarded_call.h"

#include "engine/log/log.h"

namespace engine {

void LogCallbackException(std::string_view origin, const std::exception& e) {
    Log::Error("Exception in {}: {}", origin, e.what());
}

// error must not be null, as rethrowing an empty exception_ptr is undefined.
void LogException(std::string_view origin, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogCallbackException(origin, e);
    } catch (...) {
        Log::Error("Unknown exception in {}", origin);
    }
}

void InvokeGuarded(std::string_view origin, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        LogException(origin, std::current_exception());
    }
}

}  // namespace engine
