#pragma once
// The currency collected during a level, paid into the wallet when the level is completed.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "game/meta/wallet/wallet.h"
#include "ioc/command.h"

namespace rumpus::meta {

class IBackpack {
  public:
    virtual ~IBackpack() = default;
    // Raised after each change with the currency's new backpack total.
    engine::Event<Money> OnUpdate;

    // A negative or infinite amount is refused with a warning.
    virtual void Add(const Money& money) = 0;
    // A currency never added is stored as 0.
    virtual Amount GetAmountOf(const ICurrencyType& currency) = 0;
    virtual bool HasAmountOf(const Money& money) = 0;
    virtual bool TrySpend(const Money& money) = 0;
    virtual std::vector<Money> GetContent() const = 0;
    // Empties the backpack; with applyContents, into the wallet. Returns what it held.
    virtual std::vector<Money> Refresh(bool applyContents) = 0;
};

class Backpack : public IBackpack, public virtual ioc::Injectable {
  public:
    static constexpr const char* Info = "Backpack";

    void Inject(ioc::Resolver& r) override;
    void Add(const Money& money) override;
    Amount GetAmountOf(const ICurrencyType& currency) override;
    bool HasAmountOf(const Money& money) override;
    bool TrySpend(const Money& money) override;
    std::vector<Money> GetContent() const override;
    std::vector<Money> Refresh(bool applyContents) override;

  private:
    Amount& Slot(const ICurrencyType& currency);
    std::vector<std::pair<const ICurrencyType*, Amount>> accounts_;
    std::shared_ptr<IWallet> wallet_;
};

// In the completed level's sequence: pays the backpack into the wallet.
class RefreshBackpackCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override;
    void Execute() override { backpack_->Refresh(true); }

  private:
    std::shared_ptr<IBackpack> backpack_;
};

}  // namespace rumpus::meta
