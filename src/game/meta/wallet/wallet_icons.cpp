/*
 * Loads the list of currency icons and finds one by the currency's name.
 */
#include "game/meta/wallet/wallet_icons.h"

namespace rumpus::meta {

// A second call replaces the list. A missing key makes at() throw, with the old icons already
// cleared.
void WalletIcons::Read(const nlohmann::json& asset) {
    icons.clear();
    for (const auto& entry : asset.at("icons"))
        icons.push_back({entry.at("type").get<std::string>(),
                         engine::ui::Sprite::Load(entry.at("icon").get<std::string>())});
}

// If two entries share a name, the first is used.
std::shared_ptr<engine::ui::Sprite> WalletIcons::IconByType(const ICurrencyType& currency) const {
    const std::string name = currency.Name();
    for (const auto& entry : icons)
        if (entry.type == name) return entry.icon;
    throw IconNotFoundError("No wallet icon for the currency \"" + name + "\"");
}

}  // namespace rumpus::meta
