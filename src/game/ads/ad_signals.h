#pragma once
// Every step of an advertisement, for analytics: requested (whether one was ready), started,
// watched (with its result).
#include <string>

#include "game/ads/ad_watch_result.h"
#include "ioc/signal.h"

namespace rumpus::ads {

struct InterstitialAdRequested : ioc::Signal<bool, std::string> {};
struct InterstitialAdStarted : ioc::Signal<std::string> {};
struct InterstitialAdWatched : ioc::Signal<AdWatchResult, std::string> {};
struct RewardedAdRequested : ioc::Signal<bool, std::string> {};
struct RewardedAdStarted : ioc::Signal<std::string> {};
struct RewardedAdWatched : ioc::Signal<AdWatchResult, std::string> {};
struct BannerRequested : ioc::Signal<bool, std::string> {};
struct BannerStarted : ioc::Signal<std::string> {};
struct BannerWatched : ioc::Signal<std::string> {};

}  // namespace rumpus::ads
