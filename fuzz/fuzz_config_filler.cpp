// Any remote value for every configuration key: the filler never crashes, and a key whose remote value
// is rejected ends with its packaged value (here: a fixed valid text), never half-assigned. The same
// bytes as a whole remote document are refused as a whole or split into keys, a refused key never
// among the kept ones.
#include <cstdlib>
#include <string>

#include "engine/log/log.h"
#include "game/ads/interstitial_config.h"
#include "game/configs/fetching/config_fetcher.h"
#include "game/configs/fetching/config_value_table.h"
#include "game/configs/filling/config_type_filler.h"
#include "game/configs/remote/remote_document.h"
#include "game/levels/level_based_configs.h"
#include "game/meta/rewards/rewards_config.h"
#include "game/meta/vip/vip_rewards_config.h"
#include "game/meta/wallet/wallet_config.h"
#include "game/wiring/rumpus_config.h"

namespace {

using namespace rumpus::configs;
using rumpus::ads::InterstitialConfig;
using rumpus::levels::LevelBasedConfigs;
using rumpus::meta::RewardsConfig;
using rumpus::meta::VipRewardsConfig;
using rumpus::meta::WalletConfig;
using rumpus::wiring::RumpusConfig;
using rumpus::wiring::ShopConfig;

// Every key answers with the same text; a multi-key gets it split into several values at '\x1f'.
class TextProvider : public IConfigProvider {
  public:
    explicit TextProvider(std::string text) : text_(std::move(text)) {}
    std::string GetConfigOf(std::string_view) override { return text_; }
    std::string GetMultiConfigOf(std::string_view) override {
        std::vector<std::string> values;
        size_t start = 0;
        for (size_t at = text_.find('\x1f'); at != std::string::npos; at = text_.find('\x1f', start)) {
            values.push_back(text_.substr(start, at - start));
            start = at + 1;
        }
        values.push_back(text_.substr(start));
        return JoinMultiConfig(values);
    }

  private:
    std::string text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (engine::Log::ClearSinks(), true);
    (void)silenced;
    const std::string input(reinterpret_cast<const char*>(data), size);
    try {
        const RemoteDocument document = ParseRemoteDocument(input);
        for (const auto& [refused, reason] : document.rejected) {
            for (const auto& [key, value] : document.pairs) {
                if (key == refused) std::abort();
            }
        }
    } catch (const RemoteConfigError&) {
        // refused as a whole: the packaged values stand
    }
    auto remote = std::make_shared<TextProvider>(input);
    auto packaged = std::make_shared<TextProvider>(R"({"LevelToShow": 9})");
    auto packagedList = std::make_shared<TextProvider>("[]");

    RumpusConfig game;
    ConfigTypeFiller(BackedUpConfigApplier(remote, packaged)).Fill(game);
    // The shop took the remote value when it reads, else the packaged one; nothing in between.
    ShopConfig expected = ParseJson<ShopConfig>(packaged->GetConfigOf("shop"));
    try {
        expected = ParseJson<ShopConfig>(remote->GetConfigOf("shop"));
    } catch (const JsonReadError&) {
        // rejected: the packaged value stands
    }
    if (WriteJson(game.Shop) != WriteJson(expected)) std::abort();

    LevelBasedConfigs levels;
    VipRewardsConfig vips;
    RewardsConfig rewards;
    InterstitialConfig ads;
    WalletConfig wallet;
    ConfigTypeFiller lists(BackedUpConfigApplier(remote, packagedList));
    for (IConfigurable* object :
         std::initializer_list<IConfigurable*>{&levels, &vips, &rewards, &ads, &wallet}) {
        lists.Fill(*object);
    }
    for (const auto& type : rewards.RewardTypes) {
        if (!type.Reward) std::abort();  // a reward type is never left without its data
    }
    return 0;
}
