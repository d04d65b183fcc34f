#pragma once
// Turns a kind-specific unlock (leg, hand skin, weapon) into the common ItemUnlocked with the same
// item id. Does not hold its sequence.
#include <memory>
#include <string>

#include "game/meta/shop/i_item_signals.h"
#include "ioc/command.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

class ItemUnlockedCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override {
        itemUnlocked_ = r.Get<meta::ItemUnlocked>();
        itemId_ = r.Get<std::string>();
    }
    void Execute() override { itemUnlocked_->Dispatch(*itemId_); }

  private:
    std::shared_ptr<meta::ItemUnlocked> itemUnlocked_;
    std::shared_ptr<std::string> itemId_;
};

}  // namespace rumpus::wiring
