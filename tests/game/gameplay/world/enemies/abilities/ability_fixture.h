/*
 * Assembles JSON documents for enemies with abilities and turns them into live objects on the base
 * fixture's engine. Body adds the collider and the model that the other builders rest on,
 * KickerDocument adds a kick and its leg, and Armed adds a weapon creator with its hand. Component
 * types are named as strings in these documents, so SetUp registers them before a test builds one.
 * For weapons, settings_ has to be filled before Armed is called, since Armed passes that pointer
 * to the creators it finds.
 */
#pragma once
// An enemy with a body, a generated kicker model and its animation player, plus a kick and a
// leg, or a weapon from small weapon templates.
#include <string>

#include "../enemy_fixture.h"
#include "engine/anim/register_components.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "game/gameplay/character/weapons/register_components.h"
#include "game/gameplay/character/weapons/weapon_settings.h"
#include "game/gameplay/world/enemies/abilities/enemy_components.h"
#include "game/gameplay/world/enemies/animation/enemy_animator.h"

namespace testing_support {

class AbilityTest : public EnemyTest {
  protected:
    using KickComponent = rumpus::gameplay::world::enemies::KickComponent;
    using WeaponComponent = rumpus::gameplay::world::enemies::WeaponComponent;
    using EnemyAnimator = rumpus::gameplay::world::enemies::EnemyAnimator;

    // The model cache is reached through static calls and so outlives a test. It is emptied here
    // and again in TearDown, so that no model crosses from one test into the next. A derived
    // fixture calls this SetUp before it adds its own registrations.
    void SetUp() override {
        EnemyTest::SetUp();
        CopyPackagedContent("Models/Enemy_Kicker.glb");
        engine::model::Model::ClearCache();
        engine::model::RegisterModelHooks();
        engine::anim::RegisterComponents();
        rumpus::gameplay::weapons::RegisterWeaponComponents();
    }
    void TearDown() override {
        engine::model::Model::ClearCache();
        EnemyTest::TearDown();
    }

    // Joins the model path and the clip name with '#': Clip("walk") names
    // "Models/Enemy_Kicker#walk", with a fade of zero.
    static nlohmann::json Clip(const std::string& name) {
        return {{"clip", "Models/Enemy_Kicker#" + name}, {"fade", 0.0}};
    }
    // The enemy of an EnemyDocument given a body, a model and these extra children.
    nlohmann::json Body(nlohmann::json document, const nlohmann::json& children) {
        // A reference into the by-value copy of the document, so the pushes below change what is
        // returned and leave the caller's document as it was.
        auto& enemy = EnemyEntry(document);
        // The collider is given by name and has to match the child "Body" pushed next.
        enemy["components"].push_back({{"type", "EnemyAnimator"}, {"collider", "Body"}});
        enemy["children"].push_back(
            {{"name", "Body"}, {"components", {{{"type", "BoxCollider"}, {"size", {0.6, 1.8, 0.6}}}}}});
        // The order of these pushes matters to callers that index the children: the machine's
        // object is already at 0, so Body lands at 1, Model at 2 and the extra children from 3 on.
        enemy["children"].push_back(
            {{"name", "Model"}, {"model", "Models/Enemy_Kicker"}, {"components", {{{"type", "Animator"}}}}});
        // A null or empty list adds nothing, so a caller may pass {}.
        for (const auto& child : children) enemy["children"].push_back(child);
        return document;
    }
    // The kick refers to its leg by the path "Room/Enemy/Leg", which holds as long as the root and
    // enemy names in EnemyDocument and the name "Leg" below stay the same.
    nlohmann::json KickerDocument(const nlohmann::json& machine) {
        return Body(EnemyDocument(machine),
                    {{{"name", "Kick"},
                      {"components",
                       {{{"type", "KickAnimatorComponent"},
                         {"idle", Clip("idle")},
                         {"walk", Clip("walk")},
                         {"kick", Clip("kick")}},
                        {{"type", "KickComponent"}, {"attackRange", 1.5}, {"leg", "Room/Enemy/Leg"}}}}},
                     {{"name", "Leg"},
                      {"transform", {{"position", {0, 0.5, 0.6}}}},
                      {"components",
                       {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.3, 0.3, 0.3}}},
                        {{"type", "EnemyLeg"}, {"damage", 1}}}}}});
    }
    // Weapon templates "Weapons/<type>" and the settings naming them.
    void WeaponTemplates(const std::vector<std::pair<std::string, std::string>>& weapons) {
        nlohmann::json paths = nlohmann::json::array();
        for (const auto& [type, cls] : weapons) {
            const std::string path = "Weapons/" + type;
            // Any class other than "Melee" gets a StraightWeapon: {"Pistol", "Ranged"} becomes
            // Weapons/Pistol.json with a StraightWeapon of type Pistol.
            const char* component = cls == "Melee" ? "MeleeWeapon" : "StraightWeapon";
            WriteJson(path + ".json", {{"name", type},
                                       {"components",
                                        {{{"type", component},
                                          {"weaponType", type},
                                          {"weaponClass", cls},
                                          {"attackRange", 5},
                                          {"timeBetweenAttacks", 0}}}}});
            paths.push_back(path);
        }
        // The weapon files and this list of their paths are both written before the settings
        // object is made and PostConstruct runs, so whichever step reads them finds them complete.
        // Calling this again replaces settings_ for later Armed calls.
        WriteJson("Settings/WeaponSettingsData.json", {{"weapons", paths}});
        settings_ = std::make_shared<rumpus::gameplay::weapons::WeaponSettings>();
        settings_->PostConstruct();
    }
    // An armed enemy of that weapon type; its weapon creator sits at `creatorAt` below the root.
    // `type`: a weapon type's name, or a list of them; `parents`: the creator's, both classes at "Hand"
    // when null.
    Enemy& Armed(const nlohmann::json& type, bool shouldDrop,
                 glm::vec3 creatorAt = glm::vec3(0.3f, 1.2f, 0.2f), glm::vec3 enemyAt = glm::vec3(0.0f),
                 const nlohmann::json& machine = IdleGraph(), nlohmann::json parents = nullptr) {
        // Null stands for "not given"; an empty list is not null and is passed on as it is.
        if (parents.is_null())
            parents = {{{"weaponClass", "Melee"}, {"transform", "Hand"}},
                       {{"weaponClass", "Ranged"}, {"transform", "Hand"}}};
        auto document = Body(EnemyDocument(machine),
                             {{{"name", "Arms"},
                               {"transform", {{"position", {creatorAt.x, creatorAt.y, creatorAt.z}}}},
                               {"components",
                                {{{"type", "WeaponCreator"},
                                  {"weaponType", type},
                                  {"shouldDrop", shouldDrop},
                                  {"parents", parents}},
                                 {{"type", "WeaponAnimatorComponent"}, {"idle", Clip("idle")}},
                                 {{"type", "WeaponComponent"}}}},
                               {"children", {{{"name", "Hand"}}}}}});
        // Replaces the enemy entry's whole transform, not just its position. The Arms child keeps
        // its own offset, so creatorAt (0.3, 1.2, 0.2) with enemyAt (2, 0, 0) puts the creator at
        // (2.3, 1.2, 0.2) in the space of the enemy's parent.
        EnemyEntry(document)["transform"] = {{"position", {enemyAt.x, enemyAt.y, enemyAt.z}}};
        auto& enemy = Build(document);
        // The settings can be handed over only once the creators exist, so this follows Build; the
        // search includes inactive objects.
        for (auto* creator :
             enemy.GetGameObject().GetComponentsInChildren<rumpus::gameplay::world::enemies::WeaponCreator>(
                 true))
            creator->SetSettings(settings_);
        return enemy;
    }
    // One state without transitions, so the machine stays in it. It has to be static because Armed
    // uses it as a default argument.
    static nlohmann::json IdleGraph() {
        return {{"initial", "Idle"}, {"states", {{{"id", "Idle"}, {"kind", "IdleState"}}}}};
    }
    // The enemy must carry a T at or below its root, active or not, because the result is
    // dereferenced as found.
    template <typename T>
    static T& Ability(Enemy& enemy) {
        return *enemy.GetGameObject().GetComponentInChildren<T>(true);
    }

    // Null until WeaponTemplates or a test fills it.
    std::shared_ptr<rumpus::gameplay::weapons::WeaponSettings> settings_;
};

}  // namespace testing_support
