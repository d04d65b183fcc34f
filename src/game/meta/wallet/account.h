#pragma once
// One balance of the wallet, the change record it announces, and the factory that makes
// accounts (fresh or from the save) already connected to the change signal.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "game/meta/wallet/money.h"
#include "game/meta/wallet/wallet_save.h"
#include "ioc/injectable.h"
#include "ioc/injector.h"
#include "ioc/signal.h"

namespace rumpus::meta {

enum class TransactionType { Received = 0, Spend = 1 };

struct Transaction {
    std::string Info;
    TransactionType Type = TransactionType::Received;
    Amount Value;  // positive when received, the negated amount when spent
};

struct AccountChangedArgs {
    const ICurrencyType* Type = nullptr;
    Amount Value;       // the balance after the change
    Amount TotalSpent;  // after the change
    std::optional<Transaction> Change;
};

struct TransactionCompleted : ioc::Signal<AccountChangedArgs> {};

class CurrencyMismatchError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Account : public virtual ioc::Injectable {
  public:
    Account(const ICurrencyType& currency, Amount amount, Amount spent = 0)
        : currency_(&currency), amount_(amount), spent_(spent) {}

    void Inject(ioc::Resolver& r) override;

    const ICurrencyType& Currency() const { return *currency_; }
    Amount GetAmount() const { return amount_; }
    Amount Spent() const { return spent_; }
    bool CanSpent(Amount amount) const { return amount <= amount_; }
    // Neither checks the balance or the sign: the wallet does. Money of another currency throws
    // CurrencyMismatchError.
    void Add(const Money& money, const std::string& info);
    void Spend(const Money& money, const std::string& info);
    AccountSave ToSave() const;

  private:
    void Check(const Money& money) const;
    void Announce(Transaction transaction);

    const ICurrencyType* currency_;
    Amount amount_;
    Amount spent_;
    std::shared_ptr<TransactionCompleted> completed_;
};

class IAccountFactory {
  public:
    virtual ~IAccountFactory() = default;
    // Throws CurrencyNotFoundError for a currency the money factory does not know.
    virtual std::shared_ptr<Account> Create(const AccountSave& save) = 0;
    virtual std::shared_ptr<Account> Create(const ICurrencyType& currency, int32_t amount) = 0;
};

class StrangeAccountFactory : public IAccountFactory, public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;
    std::shared_ptr<Account> Create(const AccountSave& save) override;
    std::shared_ptr<Account> Create(const ICurrencyType& currency, int32_t amount) override;

  private:
    ioc::Injector* injector_ = nullptr;
    std::shared_ptr<MoneyFactory> money_;
};

}  // namespace rumpus::meta

template <>
struct engine::EnumNames<rumpus::meta::TransactionType> {
    static constexpr std::pair<rumpus::meta::TransactionType, std::string_view> members[] = {
        {rumpus::meta::TransactionType::Received, "Received"},
        {rumpus::meta::TransactionType::Spend, "Spend"}};
};
