/*
 * Gives each test a fresh injector whose wallet and backpack are singletons, so the test and the
 * code it drives work on the same objects. SetUp binds the services and connects its listeners
 * before it resolves the wallet and backpack. Tests then act on these two and read the effects
 * from the save counter, the list of account changes and the captured log.
 */
#pragma once
// A container with the wallet module's services, Bucks registered, and the saves it asks for
// counted.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log/log_sinks.h"
#include "game/meta/wallet/backpack.h"
#include "game/meta/wallet/wallet.h"
#include "game/saves/saveable.h"
#include "ioc/injector.h"

namespace testing_support {

namespace meta = rumpus::meta;

class WalletTest : public ::testing::Test {
  protected:
    void SetUp() override {
        injector_.Bind<rumpus::saves::SaveRequested>().AsSingleton();
        injector_.Bind<rumpus::saves::ISaveablesRegistry>()
            .To<rumpus::saves::SaveablesRegistry>()
            .AsSingleton();
        // Bound by shared pointer, so a test can still edit config_ after SetUp and the wallet
        // sees the change.
        injector_.Bind<rumpus::meta::WalletConfig>().ToValue(config_);
        injector_.Bind<meta::MoneyFactory>().ToValue(money_);
        injector_.Bind<meta::TransactionCompleted>().AsSingleton();
        injector_.Bind<meta::IAccountFactory>().To<meta::StrangeAccountFactory>().AsSingleton();
        injector_.Bind<meta::IWallet>().To<meta::Wallet>().AsSingleton();
        injector_.Bind<meta::IBackpack>().To<meta::Backpack>().AsSingleton();
        // Bucks() depends on this: creating money of an unregistered currency throws
        // CurrencyNotFoundError.
        money_->Register<meta::Bucks>();
        saves_ = injector_.Get<rumpus::saves::SaveRequested>()->AddListener([this] { ++saveRequests_; });
        transactions_ = injector_.Get<meta::TransactionCompleted>()->AddListener(
            [this](const meta::AccountChangedArgs& a) { changes_.push_back(a); });
        wallet_ = std::dynamic_pointer_cast<meta::Wallet>(injector_.Get<meta::IWallet>());
        backpack_ = injector_.Get<meta::IBackpack>();
    }
    meta::Money Bucks(double amount) { return money_->Create<meta::Bucks>(amount); }
    const meta::ICurrencyType& BucksType() { return meta::Bucks::SingleInstance(); }

    engine::ScopedLogCapture log_;
    ioc::Injector injector_;
    std::shared_ptr<rumpus::meta::WalletConfig> config_ = std::make_shared<rumpus::meta::WalletConfig>();
    std::shared_ptr<meta::MoneyFactory> money_ = std::make_shared<meta::MoneyFactory>();
    std::shared_ptr<meta::Wallet> wallet_;
    std::shared_ptr<meta::IBackpack> backpack_;
    std::vector<meta::AccountChangedArgs> changes_;
    int saveRequests_ = 0;

  private:
    // The connections are declared last and so destroyed first, while the counter and list their
    // callbacks write to still exist.
    ioc::ScopedConnection saves_;
    ioc::ScopedConnection transactions_;
};

}  // namespace testing_support
