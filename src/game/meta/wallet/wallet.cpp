/*
 * Holds the balances as a list of accounts, found by the address of their currency. Add and
 * TrySpend first validate the amount, then let the account do the change, then ask AfterChange
 * whether a save is due. Serialize and Deserialize turn the list into its stored form and back,
 * carrying accounts of unknown currencies along untouched.
 */
#include "game/meta/wallet/wallet.h"

#include "engine/log/log.h"

namespace rumpus::meta {

bool IsValidMoney(const Money& money, const char* operation) {
    const Amount amount = money.GetAmount();
    // Zero passes, so adding or spending 0 still reaches the account and AfterChange. NaN is
    // refused by the finite test.
    if (amount.IsFinite() && amount.Value() >= 0.0) return true;
    engine::Log::Warning("Refused to {} {} {}: amounts must be finite and not negative", operation,
                         amount.Value(), money.Type().Name());
    return false;
}

void Wallet::Inject(ioc::Resolver& r) {
    SaveableComponent::Inject(r);
    factory_ = r.Get<IAccountFactory>();
    config_ = r.Get<WalletConfig>();
    money_ = r.Get<MoneyFactory>();
}

std::shared_ptr<Account> Wallet::GetAccount(const ICurrencyType& currency) const {
    for (const auto& account : accounts_)
        if (&account->Currency() == &currency) return account;
    return nullptr;
}

Amount Wallet::GetAmountOf(const ICurrencyType& currency) const {
    auto account = GetAccount(currency);
    return account ? account->GetAmount() : Amount(0);
}

// The reference outlives growth of accounts_, since the vector holds pointers, but Deserialize may
// end it by clearing the list.
Account& Wallet::GetOrCreate(const ICurrencyType& currency) {
    if (auto account = GetAccount(currency)) return *account;
    accounts_.push_back(factory_->Create(currency, 0));
    return *accounts_.back();
}

void Wallet::Add(const Money& money, const std::string& info) {
    if (!IsValidMoney(money, "add")) return;
    GetOrCreate(money.Type()).Add(money, info);
    AfterChange(TransactionType::Received);
}

bool Wallet::CanSpend(const Money& money) const { return GetAmountOf(money.Type()) >= money.GetAmount(); }

bool Wallet::TrySpend(const Money& money, const std::string& info) {
    // Must come before the balance test, which a negative amount would pass.
    if (!IsValidMoney(money, "spend")) return false;
    Account& account = GetOrCreate(money.Type());
    if (!(money.GetAmount() <= account.GetAmount())) return false;
    account.Spend(money, info);
    AfterChange(TransactionType::Spend);
    return true;
}

// With SaveOnlyAfterSpent, adding 50 schedules nothing and a later spend of 20 does; that save
// then holds both changes, as Serialize writes whole accounts.
void Wallet::AfterChange(TransactionType type) {
    if (saveLogic_ == WalletSaveLogic::AlwaysSave ||
        (saveLogic_ == WalletSaveLogic::SaveOnlyAfterSpent && type == TransactionType::Spend))
        ScheduleSave();
}

WalletSave Wallet::PrepareInitialSave() {
    WalletSave save;
    for (const auto& [name, amount] : config_->Defaults.Currencies) {
        if (amount < 0) {
            engine::Log::Warning("The starting balance {} of \"{}\" is negative: it starts at 0", amount,
                                 name);
            // Leaving the entry out has the effect the warning states, because GetAmountOf gives 0
            // for a missing account.
            continue;
        }
        save.accounts.push_back({name, static_cast<double>(amount), 0.0});
    }
    return save;
}

WalletSave Wallet::Serialize() {
    WalletSave save;
    // Known accounts come first and the kept ones after them, so the stored order can change from
    // one save to the next.
    for (const auto& account : accounts_) save.accounts.push_back(account->ToSave());
    for (const auto& kept : unknown_) save.accounts.push_back(kept);
    return save;
}

void Wallet::Deserialize(const WalletSave& save, saves::UtcTime) {
    // Loading replaces the wallet's contents. An Account obtained from GetAccount earlier stays
    // alive through its shared pointer but no longer belongs to the wallet.
    accounts_.clear();
    unknown_.clear();
    for (const auto& stored : save.accounts) {
        // Tested first because TypeOf throws for an unknown name.
        if (!money_->Knows(stored.currency)) {
            engine::Log::Warning(
                "The wallet has an account of the unknown currency \"{}\": it is kept as stored",
                stored.currency);
            unknown_.push_back(stored);
            continue;
        }
        // The first account wins: Bucks 100 followed by Bucks 40 loads as 100, and the second
        // entry is gone from the next save.
        if (GetAccount(money_->TypeOf(stored.currency))) {
            engine::Log::Warning("The wallet has a second account of \"{}\": it is ignored", stored.currency);
            continue;
        }
        accounts_.push_back(factory_->Create(stored));
    }
}

}  // namespace rumpus::meta
