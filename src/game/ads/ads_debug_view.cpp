/*
 * Draws the ad debug page and runs its actions. The show buttons start Run as a detached task,
 * which goes through the advertiser like a game request and leaves the outcome in lastResult_ for
 * a later Draw to print. Inject must come before Draw, since the page reads the advertiser and the
 * history directly.
 */
#include "game/ads/ads_debug_view.h"

#include <imgui/imgui.h>

#include "ioc/resolver.h"

namespace rumpus::ads {

void AdsDebugView::Inject(ioc::Resolver& r) {
    advertiser_ = r.Get<IAdvertiser>();
    history_ = r.Get<IAdsWatchInfoProvider>();
}

engine::Task<void> AdsDebugView::Run(bool rewarded) {
    // The copy keeps the flag alive after the view is gone. The destructor sets it to false, so a
    // late ad result does not write into a destroyed view.
    auto alive = alive_;
    lastResult_ = "showing...";
    auto shown = rewarded ? advertiser_->ShowRewardedAd("debug") : advertiser_->ShowInterstitialAd("debug");
    const AdWatchResult result = co_await shown;
    if (*alive) lastResult_ = engine::EnumName(result);
}

void AdsDebugView::ShowInterstitial() { Run(false).Forget("AdsDebugView"); }
void AdsDebugView::ShowRewarded() { Run(true).Forget("AdsDebugView"); }

void AdsDebugView::ResetHistory() {
    // Clear is not part of the interface, so the concrete type is needed; with another
    // implementation the button does nothing.
    if (auto* provider = dynamic_cast<AdvertiserSaveDataProvider*>(history_.get())) provider->Clear();
}

void AdsDebugView::Draw() {
    ImGui::Text("Interstitial ready: %s, rewarded ready: %s",
                advertiser_->HasInterstitialVideos() ? "yes" : "no",
                advertiser_->HasRewardedVideos() ? "yes" : "no");
    if (ImGui::Button("Show interstitial")) ShowInterstitial();
    ImGui::SameLine();
    if (ImGui::Button("Show rewarded")) ShowRewarded();
    if (ImGui::Button("Show banner")) advertiser_->ShowBanner();
    ImGui::SameLine();
    if (ImGui::Button("Hide banner")) advertiser_->HideBanner();
    ImGui::Text("Last result: %s", lastResult_.c_str());
    auto since = history_->TimeSinceLastAdWatched();
    // The temporary string lives until the Text call ends, so its c_str stays valid. The cast
    // drops fractions: 12.9 shows as "12 s ago".
    ImGui::Text("Last ad: %s",
                since ? (std::to_string(static_cast<int>(*since)) + " s ago").c_str() : "never");
    if (ImGui::Button("Reset ad history")) ResetHistory();
}

}  // namespace rumpus::ads
