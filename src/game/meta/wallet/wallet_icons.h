#pragma once
// The currency icons, at "Ui/Icons/WalletIcons".
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"
#include "game/meta/wallet/currency.h"

namespace rumpus::meta {

struct TypedIcon {
    std::string type;  // the currency's name
    std::shared_ptr<engine::ui::Sprite> icon;
};

class WalletIcons {
  public:
    std::vector<TypedIcon> icons;

    void Read(const nlohmann::json& asset);
    // Throws IconNotFoundError when no entry names the currency.
    std::shared_ptr<engine::ui::Sprite> IconByType(const ICurrencyType& currency) const;
};

class IconNotFoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace rumpus::meta
