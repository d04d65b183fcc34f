// The player's weapon skins: a fresh game wears the three default skins (the pistol's in Any), an
// unlock wears the skin in its kind's slot and in Any, and a stored slot the game cannot wear
// falls back to that kind's default skin with an error line.
#include "game/meta/shop/weapon_item_provider.h"

#include <gtest/gtest.h>

#include "game/meta/shop/i_leg_item_provider.h"
#include "game/saves/save_signals.h"
#include "ioc/injector.h"
#include "support/engine_fixture.h"

namespace {

using rumpus::gameplay::hands::HandsType;
using rumpus::meta::WeaponItemProvider;
using rumpus::meta::WeaponPartSaveData;

// Each test gets its own settings file and injector. A provider from Make() holds no slots until
// the test calls PrepareInitial or Deserialize on it, which stand for a first start and a loaded
// save.
class WeaponItemsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        nlohmann::json items = nlohmann::json::array();
        // Three guns by two looks give six items: "uzi" with "gold" becomes id w_uzi_gold, prefab
        // Skins/w_uzi_gold and type Uzi.
        for (const char* gun : {"pistol", "uzi", "shotgun"})
            for (const char* look : {"default", "gold"}) {
                const std::string id = std::string("w_") + gun + "_" + look;
                std::string type = gun;
                // The type is spelled with a capital, as in "Pistol", the same spelling the stored
                // slot names use below.
                type[0] = static_cast<char>(std::toupper(type[0]));
                items.push_back({{"id", id}, {"prefab", "Skins/" + id}, {"type", type}});
            }
        WriteJson("Settings/WeaponSkinSettingsData.json", {{"weaponSkinItems", items}});
        injector_.Bind<rumpus::saves::SaveRequested>().AsSingleton();
        injector_.Bind<rumpus::saves::ISaveablesRegistry>()
            .To<rumpus::saves::SaveablesRegistry>()
            .AsSingleton();
        injector_.Bind<rumpus::meta::WeaponSkinSettings>().AsSingleton();
        // The signal must be a singleton: the test dispatches on the instance it fetches from the
        // injector, and the provider only hears it if it was given that same one.
        injector_.Bind<rumpus::meta::WeaponItemUnlocked>().AsSingleton();
    }
    std::unique_ptr<WeaponItemProvider> Make() {
        auto p = std::make_unique<WeaponItemProvider>();
        injector_.InjectInto(*p);
        return p;
    }

    ioc::Injector injector_;
};

TEST_F(WeaponItemsTest, AFreshGameWearsTheDefaultsAndAnUnlockWearsTheSkinTwice) {
    auto p = Make();
    p->PrepareInitial();
    EXPECT_EQ(p->CurrentPartItemId(HandsType::Any), "w_pistol_default");
    EXPECT_EQ(p->CurrentPartItemId(HandsType::Uzi), "w_uzi_default");
    // The listener joins after PrepareInitial, so putting on the defaults is not counted among the
    // changes.
    std::vector<std::pair<HandsType, std::string>> changes;
    p->ItemChanged.AddListener([&](HandsType t, std::string id) { changes.emplace_back(t, id); });
    injector_.GetInstance<rumpus::meta::WeaponItemUnlocked>()->Dispatch("w_uzi_gold");
    EXPECT_EQ(p->CurrentPartItemId(HandsType::Uzi), "w_uzi_gold");
    EXPECT_EQ(p->CurrentPartItemId(HandsType::Any), "w_uzi_gold");
    EXPECT_EQ(changes.size(), 2u);
    // The gold shotgun was never unlocked here, yet its type is known: lookups go by the settings,
    // and only an id missing from them throws.
    EXPECT_EQ(p->GetType("w_shotgun_gold"), HandsType::Shotgun);
    EXPECT_THROW(p->GetCustomPartPrefab("w_gone"), rumpus::meta::UnknownItemError);
}

TEST_F(WeaponItemsTest, AStoredSlotThatCannotBeWornFallsBackToItsKindsDefault) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> stored;
        std::string shotgun, any;
        int errors;
    };
    // The baseline is a save with every slot filled by a known skin; each case below alters at
    // most one slot of a copy.
    const std::map<std::string, std::string> full = {{"Pistol", "w_pistol_gold"},
                                                     {"Uzi", "w_uzi_default"},
                                                     {"Shotgun", "w_shotgun_gold"},
                                                     {"Any", "w_shotgun_gold"}};
    auto without = [&](const char* slot) {
        auto m = full;
        m.erase(slot);
        return m;
    };
    auto with = [&](const char* slot, const char* id) {
        auto m = full;
        m[slot] = id;
        return m;
    };
    // A missing Any takes whatever the pistol slot wears and logs nothing, while a missing or
    // unknown shotgun skin logs one error. In the last two rows Any keeps w_shotgun_gold, since
    // each slot is judged by itself.
    const Case cases[] = {
        {"all known", full, "w_shotgun_gold", "w_shotgun_gold", 0},
        {"no Any: the pistol's", without("Any"), "w_shotgun_gold", "w_pistol_gold", 0},
        {"unknown shotgun skin", with("Shotgun", "w_gone"), "w_shotgun_default", "w_shotgun_gold", 1},
        {"no shotgun slot", without("Shotgun"), "w_shotgun_default", "w_shotgun_gold", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all cases; without clearing it, the error of the third case would
        // make the fourth count 2.
        log_->Clear();
        auto p = Make();
        WeaponPartSaveData save;
        save.currentPartItemIds = c.stored;
        // Only two gold skins are listed as unlocked, so for the fallback rows the unlock check
        // below shows that w_shotgun_default counts as unlocked without being stored.
        save.unlockedPartItems = {"w_pistol_gold", "w_shotgun_gold"};
        p->Deserialize(save, {});
        EXPECT_EQ(p->CurrentPartItemId(HandsType::Shotgun), c.shotgun);
        EXPECT_EQ(p->CurrentPartItemId(HandsType::Any), c.any);
        EXPECT_TRUE(p->IsCustomPartItemUnlocked(c.shotgun));
        EXPECT_EQ(log_->Count(engine::LogLevel::Error), c.errors);
    }
}

}  // namespace
