/*
 * Describes the wallet's starting balances and how they are filled from JSON.
 * Wallet::PrepareInitialSave reads them from the Defaults member.
 */
#pragma once
// Starting balances of a fresh wallet ("wallet_defaults").
#include <map>

#include "game/configs/filling/configurable.h"

namespace rumpus::meta {

struct WalletDefaults {
    // Whole numbers, at most one per name, visited in name order. A negative value passes here and
    // is dropped with a warning by the wallet.
    std::map<std::string, int32_t> Currencies;  // currency name -> starting balance

    static constexpr auto JsonMembers() {
        return std::make_tuple(configs::Member("currencies", &WalletDefaults::Currencies));
    }
};

class WalletConfig : public configs::IConfigurable {
  public:
    WalletDefaults Defaults;

    std::string_view ConfigTypeName() const override { return "WalletConfig"; }
    std::vector<configs::ConfigProperty> ConfigProperties() override {
        std::vector<configs::ConfigProperty> properties;
        properties.push_back(configs::JsonProperty("Defaults", Defaults, "wallet_defaults"));
        return properties;
    }
};

}  // namespace rumpus::meta
