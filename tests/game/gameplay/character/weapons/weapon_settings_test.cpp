/*
 * Checks which weapons the settings hand out, given a list of template paths. A test names pairs
 * of type and class, the fixture writes a template for each and the settings file that lists them,
 * and then loads the settings. The test asks for random weapons or for a given type and looks at
 * the result or the error.
 */
#include "game/gameplay/character/weapons/weapon_settings.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "weapons_fixture.h"

namespace {

using rumpus::gameplay::weapons::WeaponClass;
using rumpus::gameplay::weapons::WeaponSettings;
using rumpus::gameplay::weapons::WeaponSettingsError;
using rumpus::gameplay::weapons::WeaponType;

class WeaponSettingsTest : public testing_support::WeaponsTest {
  protected:
    // Settings naming templates of these types and classes.
    WeaponSettings& Settings(const std::vector<std::pair<std::string, std::string>>& weapons) {
        nlohmann::json paths = nlohmann::json::array();
        for (const auto& [type, cls] : weapons) {
            const std::string path = "Weapons/" + type;
            // Special weapons share the component of the Ranged ones, so the two differ only in
            // their type and weaponClass.
            const char* component = cls == "Melee" ? "MeleeWeapon" : "StraightWeapon";
            WriteJson(path + ".json",
                      {{"name", type},
                       {"components", {{{"type", component}, {"weaponType", type}, {"weaponClass", cls}}}}});
            paths.push_back(path);
        }
        WriteJson("Settings/WeaponSettingsData.json", {{"weapons", paths}});
        // A second call replaces the settings and ends the life of those an earlier call returned.
        settings_ = std::make_unique<WeaponSettings>();
        // Called by hand, because this object is not made by the injector.
        settings_->PostConstruct();
        return *settings_;
    }
    std::unique_ptr<WeaponSettings> settings_;
};

TEST_F(WeaponSettingsTest, RandomWeaponsComeFromEveryCandidateAndNeverFromSpecials) {
    auto& s = Settings({{"Pistol", "Ranged"},
                        {"Bat", "Melee"},
                        {"HelicopterGun", "Special"},
                        {"Axe", "Melee"},
                        {"Uzi", "Ranged"}});
    // The fixed seed makes the draws the same on every run. Sixty even draws from four candidates
    // would miss a given one with a chance of 0.75 to the 60th, about 3 in 100 million.
    engine::Random::InitState(7);
    for (bool onlyMelee : {true, false}) {
        SCOPED_TRACE(onlyMelee ? "melee only" : "all");
        std::set<WeaponType> seen;
        for (int i = 0; i < 60; ++i) {
            auto& w = s.CreateRandomWeapon(onlyMelee);
            seen.insert(w.type);
            engine::GameObject::Destroy(w.GetGameObject());
        }
        // HelicopterGun is in neither set: it is the Special one, left out even when all classes
        // are allowed.
        const std::set<WeaponType> expected =
            onlyMelee ? std::set{WeaponType::Bat, WeaponType::Axe}
                      : std::set{WeaponType::Pistol, WeaponType::Bat, WeaponType::Axe, WeaponType::Uzi};
        EXPECT_EQ(seen, expected);
        Frames(1);
    }
    EXPECT_EQ(s.GetWeapon(WeaponType::Uzi).weaponClass, WeaponClass::Ranged);
}

TEST_F(WeaponSettingsTest, NoCandidateOrNoSuchTypeIsAnErrorNamingTheSettings) {
    auto& s = Settings({{"Pistol", "Ranged"}, {"HelicopterGun", "Special"}});
    // The first call finds no candidate, as the list holds no Melee weapon, and the second asks
    // for a type the list does not name.
    for (auto call : {std::function<void()>([&] { s.CreateRandomWeapon(true); }),
                      std::function<void()>([&] { s.GetWeapon(WeaponType::Katana); })}) {
        try {
            call();
            // Reached only when the call returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const WeaponSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find("Settings/WeaponSettingsData"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
