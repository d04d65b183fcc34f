#pragma once
// The persistent wallet: one account per currency, created on demand.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "game/meta/wallet/account.h"
#include "game/meta/wallet/wallet_config.h"
#include "game/saves/saveable.h"

namespace rumpus::meta {

enum class WalletSaveLogic { DoNotSave = 0, SaveOnlyAfterSpent = 1, AlwaysSave = 2 };

class IWallet {
  public:
    virtual ~IWallet() = default;
    virtual WalletSaveLogic SaveLogic() const = 0;
    virtual void SetSaveLogic(WalletSaveLogic logic) = 0;
    // 0 when there is no account (none is created).
    virtual Amount GetAmountOf(const ICurrencyType& currency) const = 0;
    virtual std::shared_ptr<Account> GetAccount(const ICurrencyType& currency) const = 0;
    // A negative or infinite amount is refused with a warning and changes nothing.
    virtual void Add(const Money& money, const std::string& info) = 0;
    virtual bool CanSpend(const Money& money) const = 0;
    // False, changing nothing, when the balance is short or the amount is negative or infinite.
    virtual bool TrySpend(const Money& money, const std::string& info) = 0;
};

class Wallet : public IWallet, public saves::SaveableComponent<WalletSave> {
  public:
    void Inject(ioc::Resolver& r) override;

    WalletSaveLogic SaveLogic() const override { return saveLogic_; }
    void SetSaveLogic(WalletSaveLogic logic) override { saveLogic_ = logic; }
    Amount GetAmountOf(const ICurrencyType& currency) const override;
    std::shared_ptr<Account> GetAccount(const ICurrencyType& currency) const override;
    void Add(const Money& money, const std::string& info) override;
    bool CanSpend(const Money& money) const override;
    bool TrySpend(const Money& money, const std::string& info) override;

    WalletSave Serialize() override;
    // An account of a currency this build does not know is skipped with a warning and kept as
    // stored, so that the next write does not lose it.
    void Deserialize(const WalletSave& save, saves::UtcTime lastSaveTime) override;

  protected:
    WalletSave PrepareInitialSave() override;

  private:
    Account& GetOrCreate(const ICurrencyType& currency);
    void AfterChange(TransactionType type);

    std::vector<std::shared_ptr<Account>> accounts_;  // in creation order
    std::vector<AccountSave> unknown_;                // stored accounts of unknown currencies
    WalletSaveLogic saveLogic_ = WalletSaveLogic::DoNotSave;
    std::shared_ptr<IAccountFactory> factory_;
    std::shared_ptr<WalletConfig> config_;
    std::shared_ptr<MoneyFactory> money_;
};

// Whether money may be added or spent: finite and not negative (a negative spend would raise the
// balance). Logs one warning naming the operation when it may not.
bool IsValidMoney(const Money& money, const char* operation);

}  // namespace rumpus::meta

template <>
struct engine::EnumNames<rumpus::meta::WalletSaveLogic> {
    static constexpr std::pair<rumpus::meta::WalletSaveLogic, std::string_view> members[] = {
        {rumpus::meta::WalletSaveLogic::DoNotSave, "DoNotSave"},
        {rumpus::meta::WalletSaveLogic::SaveOnlyAfterSpent, "SaveOnlyAfterSpent"},
        {rumpus::meta::WalletSaveLogic::AlwaysSave, "AlwaysSave"}};
};
