// The player's legs: a fresh game wears the default leg, unlocking equips, equipping what is
// not owned is refused, and a stored leg the game no longer has falls back to the default.
#include "game/meta/shop/leg_item_provider.h"

#include <gtest/gtest.h>

#include "game/saves/save_signals.h"
#include "ioc/injector.h"
#include "support/engine_fixture.h"

namespace {

using rumpus::meta::LegItemProvider;
using rumpus::meta::LegSaveData;

// Sets up a game with two legs, default and leg_sneaker, and records the ids that ItemChanged
// reports. The provider is the one the container holds, so a dispatched LegItemUnlocked reaches
// it.
class LegItemsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Written before the provider is resolved below, so the settings are in place when the
        // container makes it. The default leg has no shopModel, so that field may be absent.
        WriteJson("Settings/LegSettingsData.json", {{"legItems",
                                                     {{{"id", "default"}, {"prefab", "Legs/default"}},
                                                      {{"id", "leg_sneaker"},
                                                       {"prefab", "Legs/leg_sneaker"},
                                                       {"shopModel", "Models/Leg_sneaker"}}}}});
        injector_.Bind<rumpus::saves::SaveRequested>().AsSingleton();
        injector_.Bind<rumpus::saves::ISaveablesRegistry>()
            .To<rumpus::saves::SaveablesRegistry>()
            .AsSingleton();
        injector_.Bind<rumpus::meta::LegSettings>().AsSingleton();
        injector_.Bind<rumpus::meta::LegItemUnlocked>().AsSingleton();
        injector_.Bind<rumpus::meta::ILegItemProvider>().To<LegItemProvider>().AsSingleton();
        provider_ = std::static_pointer_cast<LegItemProvider>(
            injector_.GetInstance<rumpus::meta::ILegItemProvider>());
        provider_->ItemChanged.AddListener([this](std::string id) { changes_.push_back(id); });
    }
    // Order in the owned list matters to the tests, as saves and lists are compared element by
    // element.
    LegSaveData Stored(std::string current, std::vector<std::string> owned) {
        LegSaveData save;
        save.currentPartItemId = std::move(current);
        save.unlockedPartItems = std::move(owned);
        return save;
    }

    ioc::Injector injector_;
    std::shared_ptr<LegItemProvider> provider_;
    std::vector<std::string> changes_;
};

TEST_F(LegItemsTest, AFreshGameWearsTheDefaultLegAndUnlockingEquipsOnce) {
    provider_->PrepareInitial();
    EXPECT_EQ(provider_->CurrentPartItemId(), "default");
    EXPECT_EQ(provider_->GetCustomPartPrefab("default"), "Legs/default");
    // The second unlock is a duplicate. It must not add the leg to the owned list again, but it
    // still equips it and raises ItemChanged, which is why two changes are expected below.
    for (int i = 0; i < 2; ++i)
        injector_.GetInstance<rumpus::meta::LegItemUnlocked>()->Dispatch("leg_sneaker");
    EXPECT_EQ(provider_->UnlockedCustomPartItems(), (std::vector<std::string>{"default", "leg_sneaker"}));
    EXPECT_EQ(provider_->CurrentPartItemId(), "leg_sneaker");
    // Just the two unlocks are in here: PrepareInitial puts on the default leg without raising
    // ItemChanged.
    EXPECT_EQ(changes_, (std::vector<std::string>{"leg_sneaker", "leg_sneaker"}));
    EXPECT_EQ(provider_->Serialize(), Stored("leg_sneaker", {"default", "leg_sneaker"}));
}

TEST_F(LegItemsTest, EquippingALegNotOwnedIsAWarningAndNoChange) {
    provider_->PrepareInitial();
    // The leg exists in the settings but is not owned, so the call is ignored with a log line and
    // does not throw.
    provider_->SwitchCustomPart("leg_sneaker");
    EXPECT_EQ(provider_->CurrentPartItemId(), "default");
    EXPECT_TRUE(changes_.empty());
    // Compares the exact log text, so rewording the message in the provider means changing it here
    // too.
    EXPECT_EQ(log_->Count("Try to change hit to unlocked one: leg_sneaker"), 1);
    // An id that no item has is different from a leg not owned: asking for its prefab throws
    // instead of giving the default one.
    EXPECT_THROW(provider_->GetCustomPartPrefab("leg_gone"), rumpus::meta::UnknownItemError);
}

TEST_F(LegItemsTest, AStoredLegTheGameNoLongerHasIsAnErrorAndTheDefaultLeg) {
    struct Case {
        const char* name;
        LegSaveData stored;
        std::string current;
        std::vector<std::string> owned;
        int errors;
    };
    // The unknown id stays in the owned list, so the save does not lose it. If the default leg is
    // not owned it is added at the end, which turns {leg_gone} into {leg_gone, default}, and the
    // leg worn is then an owned one.
    const Case cases[] = {
        {"known",
         Stored("leg_sneaker", {"default", "leg_sneaker"}),
         "leg_sneaker",
         {"default", "leg_sneaker"},
         0},
        {"unknown", Stored("leg_gone", {"default", "leg_gone"}), "default", {"default", "leg_gone"}, 1},
        {"unknown, default not owned",
         Stored("leg_gone", {"leg_gone"}),
         "default",
         {"leg_gone", "default"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the provider's own Reset; the pointer keeps its object.
        provider_->Reset();
        log_->Clear();
        // A second provider on the same container starts with no state of its own, so what it
        // holds after Deserialize comes from the stored data and the settings.
        LegItemProvider fresh;
        injector_.InjectInto(fresh);
        fresh.Deserialize(c.stored, {});
        EXPECT_EQ(fresh.CurrentPartItemId(), c.current);
        EXPECT_EQ(fresh.UnlockedCustomPartItems(), c.owned);
        EXPECT_EQ(log_->Count(engine::LogLevel::Error), c.errors);
        // Whatever was stored, the leg worn afterwards must have a prefab to show.
        EXPECT_NO_THROW(fresh.GetCustomPartPrefab(fresh.CurrentPartItemId()));
    }
}

}  // namespace

namespace {

// The leg the command line asks for: worn for the run, owned or not, never stored, given up when
// the player picks a leg; an id no item has is one error line and the player's own leg.
TEST_F(LegItemsTest, ALegAskedForOnTheCommandLineIsWornForTheRunOnly) {
    struct Case {
        const char* asked;
        const char* worn;
        int errors;
    };
    for (const Case c : {Case{"leg_sneaker", "leg_sneaker", 0}, Case{"leg_nothing", "default", 1}}) {
        SCOPED_TRACE(c.asked);
        // An earlier round's override has to go before the next is bound. In the first round there
        // is nothing to remove, so Unbind must accept that.
        injector_.Unbind<rumpus::meta::LegOverride>();
        injector_.Bind<rumpus::meta::LegOverride>().ToValue(
            std::make_shared<rumpus::meta::LegOverride>(rumpus::meta::LegOverride{c.asked}));
        // A new provider per round, because the one from SetUp was made before any override was
        // bound.
        LegItemProvider run;
        injector_.InjectInto(run);
        run.PrepareInitial();
        // Read before the switch below, so an error logged by SwitchCustomPart would not be
        // counted as the override's.
        const int errors = log_->Count(engine::LogLevel::Error);
        EXPECT_EQ(run.CurrentPartItemId(), c.worn);
        // While leg_sneaker is worn, the save still names default as current and does not list the
        // sneaker as owned.
        EXPECT_EQ(run.Serialize(), Stored("default", {"default"})) << "the save keeps the player's own";
        // The player's own leg is already default, yet picking it must still end the override: in
        // the first round the leg worn goes from leg_sneaker to default.
        run.SwitchCustomPart("default");
        EXPECT_EQ(run.CurrentPartItemId(), "default");
        EXPECT_EQ(errors, c.errors);
        log_->Clear();
    }
}

}  // namespace
