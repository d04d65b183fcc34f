// The wallet, its accounts and the backpack: spending rules, the refused amounts, the save
// policy, and restoring stored wallets that name currencies this build does not know.
#include <gtest/gtest.h>

#include <limits>

#include "wallet_fixture.h"

namespace rumpus::meta {
namespace {

using testing_support::WalletTest;
namespace meta = rumpus::meta;

constexpr double kInfinite = std::numeric_limits<double>::infinity();

TEST_F(WalletTest, SpendingNeedsTheBalanceAndAnnouncesEachChange) {
    EXPECT_EQ(wallet_->GetAmountOf(BucksType()).Value(), 0.0);
    EXPECT_EQ(wallet_->GetAccount(BucksType()), nullptr) << "reading creates no account";
    wallet_->Add(Bucks(50), "kill");
    // One more than the balance is refused, while the exact balance of 50 may be spent below.
    EXPECT_FALSE(wallet_->TrySpend(Bucks(51), "shop"));
    EXPECT_EQ(changes_.size(), 1u) << "a refused spend announces nothing";
    EXPECT_TRUE(wallet_->CanSpend(Bucks(50)));
    EXPECT_TRUE(wallet_->TrySpend(Bucks(50), "shop"));
    EXPECT_EQ(wallet_->GetAmountOf(BucksType()).Value(), 0.0);
    // This has to be an ASSERT, because the next line indexes the second entry.
    ASSERT_EQ(changes_.size(), 2u);
    const auto& spent = changes_[1];
    // The currency is compared by address: one currency is one object, not one name.
    EXPECT_EQ(spent.Type, &BucksType());
    EXPECT_EQ(spent.Value.Value(), 0.0);
    // The running total of spending grows as a positive number, while the change itself is
    // recorded as -50.
    EXPECT_EQ(spent.TotalSpent.Value(), 50.0);
    ASSERT_TRUE(spent.Change);
    EXPECT_EQ(spent.Change->Info, "shop");
    EXPECT_EQ(spent.Change->Type, TransactionType::Spend);
    EXPECT_EQ(spent.Change->Value.Value(), -50.0);
}

// A missing account reads as balance 0, which covers a spend of 0, so the spend succeeds, creates
// the account and is announced like any other.
TEST_F(WalletTest, SpendingZeroFromNoAccountMakesAnEmptyAccount) {
    EXPECT_TRUE(wallet_->TrySpend(Bucks(0), "shop"));
    ASSERT_NE(wallet_->GetAccount(BucksType()), nullptr);
    ASSERT_EQ(changes_.size(), 1u);
    // -0.0 == 0.0 is true, so only the sign bit can show that the recorded value is the negated
    // amount.
    EXPECT_TRUE(std::signbit(changes_[0].Change->Value.Value())) << "a spend of 0 is recorded as -0";
}

TEST_F(WalletTest, NegativeAndInfiniteAmountsAreRefused) {
    wallet_->Add(Bucks(100), "start");
    struct Row {
        double amount;
        const char* what;
    };
    for (const Row& row : std::vector<Row>{{-30, "a negative spend would raise the balance"},
                                           {-kInfinite, "negative infinity"},
                                           {kInfinite, "infinity"}}) {
        SCOPED_TRACE(row.what);
        // Cleared for each row so that the count of 4 below means one warning for each of the four
        // refused calls.
        log_->Clear();
        EXPECT_FALSE(wallet_->TrySpend(Bucks(row.amount), "shop"));
        wallet_->Add(Bucks(row.amount), "reward");
        backpack_->Add(Bucks(row.amount));
        EXPECT_FALSE(backpack_->TrySpend(Bucks(row.amount)));
        EXPECT_EQ(wallet_->GetAmountOf(BucksType()).Value(), 100.0);
        EXPECT_EQ(backpack_->GetAmountOf(BucksType()).Value(), 0.0);
        EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 4);
    }
    // Only the opening Add of 100 was announced; the refused calls leave no trace in the changes.
    EXPECT_EQ(changes_.size(), 1u);
}

TEST_F(WalletTest, MoneyMustUseTheRegisteredCurrencyObjects) {
    try {
        // SetUp has already registered Bucks, so this second registration must throw.
        money_->Register<meta::Bucks>();
        ADD_FAILURE() << "registered twice";
    } catch (const CurrencyRegistrationError&) {
    }
    const std::string notFound =
        "No such currency found. Try these: \"Bucks\", or add new currency using Register method.";
    // Names match by exact case, so "bucks" fails just like an unknown or empty name.
    for (const char* name : {"bucks", "Unknown", ""}) {
        try {
            money_->TypeOf(name);
            ADD_FAILURE() << name;
        } catch (const CurrencyNotFoundError& e) {
            EXPECT_EQ(e.what(), notFound);
        }
    }
    EXPECT_THROW(money_->Create<UnknownCurrency>(1), CurrencyNotFoundError);
    EXPECT_THROW(money_->Create(UnknownCurrency::SingleInstance(), 1), CurrencyNotFoundError);
    // The copy has the same type as the registered currency but another address, and Create has to
    // refuse it because accounts tell currencies apart by object.
    const meta::Bucks copy;
    try {
        money_->Create(copy, 1);
        ADD_FAILURE() << "a copy of the currency was accepted";
    } catch (const CurrencyRegistrationError& e) {
        EXPECT_STREQ(
            e.what(),
            "You should only use the reference to ICurrencyType provided by SingleInstance property.");
    }
    // An account holds one currency for life, and adding money of another throws instead of mixing
    // balances.
    Account account(BucksType(), 0);
    EXPECT_THROW(account.Add(Money(1, UnknownCurrency::SingleInstance()), "x"), CurrencyMismatchError);
}

TEST_F(WalletTest, SavesFollowTheSaveLogic) {
    struct Row {
        WalletSaveLogic logic;
        int afterAdd, afterSpend;
    };
    // The counts are cumulative within a row: AlwaysSave expects 1 after the add and 2 after the
    // spend.
    for (const Row& row : std::vector<Row>{{WalletSaveLogic::DoNotSave, 0, 0},
                                           {WalletSaveLogic::SaveOnlyAfterSpent, 0, 1},
                                           {WalletSaveLogic::AlwaysSave, 1, 2}}) {
        SCOPED_TRACE(engine::EnumName(row.logic));
        // The counter is reset here, and each row spends the 10 it added, so every policy starts
        // from the same balance of 0.
        saveRequests_ = 0;
        wallet_->SetSaveLogic(row.logic);
        wallet_->Add(Bucks(10), "kill");
        EXPECT_EQ(saveRequests_, row.afterAdd);
        ASSERT_TRUE(wallet_->TrySpend(Bucks(10), "shop"));
        EXPECT_EQ(saveRequests_, row.afterSpend);
    }
}

TEST_F(WalletTest, FirstStartTakesTheConfiguredBalancesExceptNegativeOnes) {
    // The negative entry is skipped with a log line and does not stop the valid Bucks entry from
    // being applied.
    config_->Defaults.Currencies = {{"Bucks", 100}, {"Gems", -5}};
    wallet_->PrepareInitial();
    EXPECT_EQ(wallet_->GetAmountOf(BucksType()).Value(), 100.0);
    EXPECT_TRUE(log_->Contains("\"Gems\" is negative"));
}

TEST_F(WalletTest, AnUnknownStoredCurrencyIsSkippedAndKeptForTheNextWrite) {
    WalletSave stored;
    // Each entry is name, balance, total spent. The unknown currency comes first on purpose, so
    // that stopping at it would lose the Bucks balance.
    stored.accounts = {{"Gems", 7, 1}, {"Bucks", 250, 40}};
    wallet_->Deserialize(stored, {});
    EXPECT_EQ(wallet_->GetAmountOf(BucksType()).Value(), 250.0) << "the known balance survives";
    EXPECT_EQ(wallet_->GetAccount(BucksType())->Spent().Value(), 40.0);
    EXPECT_EQ(log_->Count("unknown currency \"Gems\""), 1);
    wallet_->Add(Bucks(5), "kill");
    const WalletSave written = wallet_->Serialize();
    ASSERT_EQ(written.accounts.size(), 2u);
    // 250 stored plus 5 added gives 255, with the spent total still 40. Known accounts are written
    // first and the kept unknown ones after them, so the stored order is not preserved.
    EXPECT_EQ(written.accounts[0], (AccountSave{"Bucks", 255, 40}));
    EXPECT_EQ(written.accounts[1], (AccountSave{"Gems", 7, 1}));

    // Defaults come through the same path: an unknown name in a remote document changes nothing else.
    config_->Defaults.Currencies = {{"Bucks", 100}, {"Coins", 3}};
    wallet_->PrepareInitial();
    // The result is 100 and not 355: the defaults replace the current balance of 255.
    EXPECT_EQ(wallet_->GetAmountOf(BucksType()).Value(), 100.0);

    wallet_->Deserialize(WalletSave{}, {});
    EXPECT_EQ(wallet_->GetAccount(BucksType()), nullptr) << "an empty stored list adds no defaults";
}

TEST_F(WalletTest, BackpackCollectsAndPaysIntoTheWalletOnRefresh) {
    std::vector<double> updates;
    // Connected before the first Add, so the list records every backpack change from the start.
    backpack_->OnUpdate.AddListener([&](const Money& m) { updates.push_back(m.GetAmount().Value()); });
    // An empty backpack returns nothing to pay out and causes no wallet transaction.
    EXPECT_TRUE(backpack_->Refresh(true).empty());
    EXPECT_TRUE(changes_.empty());

    backpack_->Add(Bucks(15));
    backpack_->Add(Bucks(22));
    EXPECT_TRUE(backpack_->HasAmountOf(Bucks(37)));
    EXPECT_FALSE(backpack_->TrySpend(Bucks(38)));
    // The command gets its services from Inject, so that call must come before Execute. It moves
    // the whole 37 into the wallet as a single change.
    RefreshBackpackCommand command;
    command.Inject(injector_);
    command.Execute();
    EXPECT_EQ(wallet_->GetAmountOf(BucksType()).Value(), 37.0);
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_EQ(changes_[0].Change->Info, "Backpack");
    // Updates carry the new total, not the amount added: 15, then 15 + 22 = 37, then 0 once
    // emptied.
    EXPECT_EQ(updates, (std::vector<double>{15, 37, 0}));
    // This read must stay before the size check below, since it is what puts the 0 entry into the
    // content.
    EXPECT_EQ(backpack_->GetAmountOf(BucksType()).Value(), 0.0);
    EXPECT_EQ(backpack_->GetContent().size(), 1u) << "reading a currency stores a 0 entry";

    backpack_->Add(Bucks(5));
    // With false, the removed money is still returned to the caller, but the wallet stays at 37.
    EXPECT_EQ(backpack_->Refresh(false).size(), 1u);
    EXPECT_EQ(wallet_->GetAmountOf(BucksType()).Value(), 37.0) << "a refresh without applying discards";
}

}  // namespace
}  // namespace rumpus::meta
