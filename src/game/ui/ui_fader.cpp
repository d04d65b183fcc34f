/*
 * Collects callbacks in pending_ while fades replace each other, then releases them together in
 * Finish.
 */
#include "game/ui/ui_fader.h"

#include "engine/log/guarded_call.h"

namespace rumpus::ui {

void UiFader::Begin(FadeCallback onFinished) {
    running_.Kill();
    // An empty callback becomes a no-op, so IsFading() still reports the fade.
    pending_.push_back(onFinished ? std::move(onFinished) : [] {});
}

void UiFader::FadeIn(FadeCallback onFinished) {
    Begin(std::move(onFinished));
    StartIn();
}

void UiFader::FadeOut(FadeCallback onFinished) {
    Begin(std::move(onFinished));
    StartOut();
}

void UiFader::Finish() {
    // Emptied before the calls, so a callback can start a new fade.
    auto callbacks = std::move(pending_);
    pending_.clear();
    for (auto& callback : callbacks) engine::InvokeGuarded("UiFader " + TypeName(), callback);
}

}  // namespace rumpus::ui
