#pragma once
// The debug panel's "Wallet" page: the balance and the backpack, buttons that add or spend Bucks.
#include <memory>

#include "game/meta/wallet/backpack.h"

namespace rumpus::meta {

class WalletDebugView : public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;
    void Draw();

  private:
    std::shared_ptr<IWallet> wallet_;
    std::shared_ptr<IBackpack> backpack_;
    std::shared_ptr<MoneyFactory> money_;
    int amount_ = 100;
};

}  // namespace rumpus::meta
