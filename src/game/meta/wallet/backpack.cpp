/*
 * Holds a running total per currency and pays the totals into the wallet on request. Add and
 * TrySpend validate the money, change the total found by Slot and then raise OnUpdate with the new
 * value. RefreshBackpackCommand triggers the payout.
 */
#include "game/meta/wallet/backpack.h"

#include "ioc/resolver.h"

namespace rumpus::meta {

void Backpack::Inject(ioc::Resolver& r) { wallet_ = r.Get<IWallet>(); }

// Matches currencies by address. The reference points into a vector, so a later call that adds a
// currency may invalidate it.
Amount& Backpack::Slot(const ICurrencyType& currency) {
    for (auto& [type, amount] : accounts_)
        if (type == &currency) return amount;
    accounts_.emplace_back(&currency, Amount(0));
    return accounts_.back().second;
}

void Backpack::Add(const Money& money) {
    if (!IsValidMoney(money, "put into the backpack")) return;
    Amount& total = Slot(money.Type());
    total = total + money.GetAmount();
    OnUpdate.Raise("Backpack.OnUpdate", Money(total, money.Type()));
}

// Not a pure read: asking for a new currency adds a 0 entry that GetContent then lists.
Amount Backpack::GetAmountOf(const ICurrencyType& currency) { return Slot(currency); }

bool Backpack::HasAmountOf(const Money& money) { return GetAmountOf(money.Type()) >= money.GetAmount(); }

bool Backpack::TrySpend(const Money& money) {
    // Both checks precede the subtraction, so a refusal changes nothing and the total cannot fall
    // below 0.
    if (!IsValidMoney(money, "take from the backpack") || !HasAmountOf(money)) return false;
    Amount& total = Slot(money.Type());
    total = total - money.GetAmount();
    OnUpdate.Raise("Backpack.OnUpdate", Money(total, money.Type()));
    return true;
}

std::vector<Money> Backpack::GetContent() const {
    std::vector<Money> content;
    for (const auto& [type, amount] : accounts_) content.emplace_back(amount, *type);
    return content;
}

std::vector<Money> Backpack::Refresh(bool applyContents) {
    auto content = GetContent();
    // Emptied before the payout, which runs over the copy, so a listener that uses the backpack
    // meanwhile cannot disturb the loop.
    accounts_.clear();
    if (!applyContents) return content;
    for (const auto& money : content) {
        wallet_->Add(money, Info);
        OnUpdate.Raise("Backpack.OnUpdate", Money(0, money.Type()));
    }
    return content;
}

void RefreshBackpackCommand::Inject(ioc::Resolver& r) { backpack_ = r.Get<IBackpack>(); }

}  // namespace rumpus::meta
