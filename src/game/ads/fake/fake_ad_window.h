#pragma once
// The stand-in for a full-screen ad: a countdown, then a close button that completes the ad as
// watched. A rewarded ad therefore pays only when it was watched to the end; cancelling it
// completes it as closed.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/ads/pending_ad_result.h"
#include "game/ads/time_provider.h"
#include "game/ui/window.h"

namespace rumpus::ads {

struct FakeAdOptions : ui::IWindowOptions {
    std::string Placement;
    bool IsRewarded = false;
    PendingAdResult Tcs;
    bool AutoClose = false;
};

class FakeAdWindow final : public ui::OptionsWindow<FakeAdOptions> {
  public:
    static constexpr float kInterstitialSeconds = 1.0f;
    static constexpr float kMinWait = 1.0f;
    static constexpr float kMaxWait = 60.0f;

    float waitTime = 30.0f;
    engine::Ref<engine::ui::Text> timer;
    engine::Ref<engine::ui::Text> placement;
    engine::Ref<engine::GameObject> enableWhenRewarded;
    engine::Ref<engine::GameObject> closeButton;

    void Inject(ioc::Resolver& r) override;
    // Fields: waitTime (clamped to 1..60 s), timer, placement, enableWhenRewarded, closeButton
    // (object paths), plus the Window fields.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    // Completes the ad as watched and closes, once the countdown is over; before, does nothing.
    void TryClose();
    void Cancel();
    bool Closable() const;
    double SecondsLeft() const;

  protected:
    void OnCreated() override;
    void Prepare() override;
    void Update() override;
    // A window gone some other way (a scene unload) must not leave its ad pending for good.
    void OnDestroy() override;

  private:
    void ShowTimer();
    std::shared_ptr<ITimeProvider> time_;
    saves::UtcTime end_{};
    bool prepared_ = false;
};

}  // namespace rumpus::ads
