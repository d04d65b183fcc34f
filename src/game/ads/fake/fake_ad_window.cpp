/*
 * Runs a pretend full-screen ad as a countdown and reports how it ended through the pending result
 * in the window's options. Prepare fixes the end time from the injected clock, Update redraws the
 * label and button against it, and TryClose completes the ad as watched once the time is reached.
 * Cancel and OnDestroy complete it as closed, so whoever waits on the result gets an answer on
 * those paths too.
 */
#include "game/ads/fake/fake_ad_window.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "ioc/resolver.h"

namespace rumpus::ads {

void FakeAdWindow::Inject(ioc::Resolver& r) {
    Window::Inject(r);
    time_ = r.Get<ITimeProvider>();
}

void FakeAdWindow::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Window::Load(fields, ctx);
    engine::ReadField(fields, "waitTime", waitTime);
    // Out-of-range values are pulled to the nearest limit: 0.2 becomes 1 second and 90 becomes 60.
    waitTime = std::clamp(waitTime, kMinWait, kMaxWait);
    // An empty path gives null, which leaves the matching reference unset; the other methods check
    // each reference before using it.
    auto object = [&](const char* key) -> engine::GameObject* {
        std::string path;
        engine::ReadField(fields, key, path);
        return path.empty() ? nullptr : &ctx.Require(path);
    };
    if (auto* o = object("timer")) timer = o->GetComponent<engine::ui::Text>();
    if (auto* o = object("placement")) placement = o->GetComponent<engine::ui::Text>();
    if (auto* o = object("enableWhenRewarded")) enableWhenRewarded = o;
    if (auto* o = object("closeButton")) closeButton = o;
}

void FakeAdWindow::OnCreated() {
    AddHandler("TryClose", [this] { TryClose(); });
}

void FakeAdWindow::Prepare() {
    if (auto* label = placement.Get()) label->SetText(Options->Placement);
    if (auto* rewarded = enableWhenRewarded.Get()) rewarded->SetActive(Options->IsRewarded);
    // waitTime counts for rewarded ads only; an interstitial runs for its fixed second whatever
    // the fields say.
    const double wait = Options->IsRewarded ? waitTime : kInterstitialSeconds;
    end_ = time_->CurrentTime() + std::chrono::milliseconds(static_cast<int64_t>(wait * 1000.0));
    prepared_ = true;
    ShowTimer();
}

double FakeAdWindow::SecondsLeft() const {
    // Zero here does not mean closable: Closable also needs prepared_, so an unprepared window
    // cannot complete as watched.
    if (!prepared_) return 0.0;
    return std::max(0.0, saves::SecondsBetween(time_->CurrentTime(), end_));
}

bool FakeAdWindow::Closable() const { return prepared_ && time_->CurrentTime() >= end_; }

void FakeAdWindow::ShowTimer() {
    const bool closable = Closable();
    // The number is rounded to the nearest whole second, so 12.4 left reads "12 seconds", and "0
    // seconds" can show for the last half second before "Close".
    if (auto* label = timer.Get())
        label->SetText(closable
                           ? std::string("Close")
                           : std::to_string(static_cast<int>(std::nearbyint(SecondsLeft()))) + " seconds");
    if (auto* button = closeButton.Get()) button->SetActive(closable);
}

void FakeAdWindow::Update() {
    if (!prepared_ || IsClosing()) return;
    ShowTimer();
    if (Options->AutoClose && Closable()) TryClose();
}

void FakeAdWindow::TryClose() {
    if (!Closable() || IsClosing()) return;
    // The result is set before Close, so Watched is offered ahead of the Closed that OnDestroy
    // tries to set.
    Options->Tcs.TrySetResult(AdWatchResult::Watched);
    Close();
}

void FakeAdWindow::Cancel() {
    if (Options) Options->Tcs.TrySetResult(AdWatchResult::Closed);
    if (!IsClosing()) Close();
}

void FakeAdWindow::OnDestroy() {
    if (Options) Options->Tcs.TrySetResult(AdWatchResult::Closed);
    Window::OnDestroy();
}

}  // namespace rumpus::ads
