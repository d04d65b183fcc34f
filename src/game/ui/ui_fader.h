#pragma once
// Animates a window in and out. A fade that starts while another runs takes over the earlier
// one's callback: both are called when the new fade ends, so whoever waits for the first (a held
// command, a window's Opened) is never left waiting.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace rumpus::ui {

using FadeCallback = std::function<void()>;

class UiFader : public engine::Component {
  public:
    void FadeIn(FadeCallback onFinished);
    void FadeOut(FadeCallback onFinished);
    bool IsFading() const { return !pending_.empty(); }

  protected:
    // Each starts its animation and calls Finish() when it ends (at once for an instant fade).
    virtual void StartIn() = 0;
    virtual void StartOut() = 0;
    // Calls every waiting callback, the superseded ones first.
    void Finish();
    // The running animation; killed (without completing) when a new fade supersedes it.
    engine::tween::Tween running_;

  private:
    void Begin(FadeCallback onFinished);
    std::vector<FadeCallback> pending_;
};

// No animation: both fades end at once.
class DefaultFader final : public UiFader {
  protected:
    void StartIn() override { Finish(); }
    void StartOut() override { Finish(); }
};

}  // namespace rumpus::ui
