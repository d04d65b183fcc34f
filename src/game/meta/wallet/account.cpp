/*
 * Changes the balance of one currency and announces the result. Add and Spend check the currency,
 * update the totals and only then announce, so listeners receive the balance after the change. The
 * factory injects each account it makes, because without the injected signal an account changes
 * silently.
 */
#include "game/meta/wallet/account.h"

#include "ioc/injector.h"
#include "ioc/type_name.h"

namespace rumpus::meta {

void Account::Inject(ioc::Resolver& r) { completed_ = r.Get<TransactionCompleted>(); }

void Account::Check(const Money& money) const {
    // Currencies are matched by address, so each needs one shared object that outlives its
    // accounts.
    if (&money.Type() == currency_) return;
    const ICurrencyType& given = money.Type();
    const ICurrencyType& own = *currency_;
    throw CurrencyMismatchError("Can not operate with currency of type " + ioc::TypeName(typeid(given)) +
                                ". Account currency type: " + ioc::TypeName(typeid(own)));
}

void Account::Add(const Money& money, const std::string& info) {
    Check(money);
    amount_ = amount_ + money.GetAmount();
    Announce({info, TransactionType::Received, money.GetAmount()});
}

void Account::Spend(const Money& money, const std::string& info) {
    Check(money);
    // Spending 30 from a balance of 100 leaves 70, raises spent_ by 30 and announces a change of
    // -30.
    amount_ = amount_ - money.GetAmount();
    spent_ = spent_ + money.GetAmount();
    Announce({info, TransactionType::Spend, money.GetAmount() * -1.0});
}

void Account::Announce(Transaction transaction) {
    if (completed_) completed_->Dispatch({currency_, amount_, spent_, std::move(transaction)});
}

AccountSave Account::ToSave() const { return {currency_->Name(), amount_.Value(), spent_.Value()}; }

void StrangeAccountFactory::Inject(ioc::Resolver& r) {
    // A plain pointer: the container must outlive this factory.
    injector_ = &r.Container();
    money_ = r.Get<MoneyFactory>();
}

std::shared_ptr<Account> StrangeAccountFactory::Create(const AccountSave& save) {
    auto account = std::make_shared<Account>(money_->TypeOf(save.currency), save.amount, save.spent);
    injector_->InjectInto(*account);
    return account;
}

std::shared_ptr<Account> StrangeAccountFactory::Create(const ICurrencyType& currency, int32_t amount) {
    auto account = std::make_shared<Account>(currency, amount);
    injector_->InjectInto(*account);
    return account;
}

}  // namespace rumpus::meta
