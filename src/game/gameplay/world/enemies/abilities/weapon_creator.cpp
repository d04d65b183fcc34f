/*
 * Gives an enemy its weapon and takes it away again. Load reads the possible types and the parent
 * transforms by weapon class, Inject supplies the settings that make weapons, and Create needs
 * both before it can pick a weapon, attach it and remember it in weapon_. Drop works on that
 * remembered weapon and does nothing if there is none.
 */
#include "game/gameplay/world/enemies/abilities/weapon_creator.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/random.h"
#include "engine/core/template_loader.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/weapons/weapon.h"
#include "game/gameplay/character/weapons/weapon_settings.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::world::enemies {

void WeaponCreator::Inject(ioc::Resolver& r) {
    settings_ = r.Get<weapons::WeaponSettings>();
    // The level view is optional: without one a weapon can still be created, and DropParent
    // returns null.
    if (r.IsBound<ILevelViewProvider>()) levelView_ = r.Get<ILevelViewProvider>();
}

void WeaponCreator::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    static const engine::FieldTable<WeaponCreator> table{{"shouldDrop", &WeaponCreator::shouldDrop},
                                                         {"ammoDrop", &WeaponCreator::ammoDrop},
                                                         {"randomWeapon", &WeaponCreator::randomWeapon},
                                                         {"onlyMelee", &WeaponCreator::onlyMelee}};
    table.Read(fields, *this);
    // Both lists are emptied before they are filled, so loading again replaces the earlier entries
    // instead of adding to them.
    weaponChoices_.clear();
    if (auto it = fields.find("weaponType"); it != fields.end() && it->is_array()) {
        for (const auto& name : *it) {
            auto type = name.is_string() ? engine::ParseEnum<weapons::WeaponType>(name.get<std::string>())
                                         : std::nullopt;
            if (!type) throw engine::FieldError("unknown weaponType " + name.dump());
            weaponChoices_.push_back(*type);
        }
        if (weaponChoices_.empty()) throw engine::FieldError("\"weaponType\" lists no weapon");
        // With a list, weaponType holds its first entry, while Create draws from weaponChoices_
        // and ignores this field.
        weaponType = weaponChoices_.front();
    } else {
        engine::ReadEnum(fields, "weaponType", weaponType);
    }
    parents_.clear();
    if (auto it = fields.find("parents"); it != fields.end()) {
        for (const auto& entry : *it) {
            WeaponParent parent;
            engine::ReadEnum(entry, "weaponClass", parent.weaponClass);
            parent.transform = core::ReadObjectField<engine::Transform>(entry, "transform", ctx, *this);
            if (!parent.transform) throw engine::FieldError("a weapon parent needs a \"transform\"");
            parents_.push_back(parent);
        }
    }
}

engine::Transform& WeaponCreator::ParentFor(weapons::WeaponClass weaponClass) const {
    // The first entry with a matching class and a live transform wins, so a later duplicate serves
    // only once the earlier transform is gone.
    for (const auto& parent : parents_)
        if (parent.weaponClass == weaponClass && parent.transform) return *parent.transform;
    throw engine::TemplateError("'" + GetGameObject().Name() + "' has no weapon parent for class " +
                                std::string(engine::EnumName(weaponClass)));
}

weapons::Weapon& WeaponCreator::Create() {
    if (!settings_) throw engine::TemplateError("'" + GetGameObject().Name() + "' has no weapon settings");
    // Range must exclude its upper bound here: three choices give indices 0 to 2. The draw is made
    // even when randomWeapon is set, and its result is then unused.
    const weapons::WeaponType type = weaponChoices_.empty()
                                         ? weaponType
                                         : weaponChoices_[static_cast<size_t>(engine::Random::Range(
                                               0, static_cast<int>(weaponChoices_.size())))];
    // A weapon asked for by type must be one this creator has a parent for.
    std::vector<weapons::WeaponClass> held;
    for (const auto& parent : parents_) held.push_back(parent.weaponClass);
    weapons::Weapon& weapon =
        randomWeapon ? settings_->CreateRandomWeapon(onlyMelee) : settings_->GetWeapon(type, held);
    engine::Transform& t = weapon.GetTransform();
    // CreateRandomWeapon is not told which classes have a parent, so ParentFor can throw here. The
    // new weapon is destroyed before the error goes on, or it would stay behind unattached;
    // weapon_ is not yet changed at that point.
    try {
        t.SetParent(&ParentFor(weapon.weaponClass), false);
    } catch (...) {
        engine::GameObject::Destroy(weapon.GetGameObject());
        throw;
    }
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    weapon.Init(character::EntityGroup::Enemy);
    weapon_ = &weapon;
    return weapon;
}

engine::Transform* WeaponCreator::DropParent() const {
    if (levelView_)
        if (auto* level = levelView_->Level()) return &level->GetTransform();
    return nullptr;
}

void WeaponCreator::Drop() {
    auto* weapon = weapon_.Get();
    if (!weapon) return;
    // The attack is stopped before either way out, so neither a dropped nor a hidden weapon goes
    // on attacking.
    weapon->StopAttack();
    if (shouldDrop && weapon->weaponClass == weapons::WeaponClass::Ranged) {
        // The gun itself lies where the body fell, at the height of the enemy's own floor.
        auto* enemy = GetComponentInParent<Enemy>();
        // Only the height comes from the enemy; x and z come from this creator. With the enemy at
        // y 3 and the creator at (5, 4.2, 7), the weapon lands at (5, 4, 7). Without an enemy
        // above it, the floor counts as 0 and the weapon lies at y 1.
        const float floor = enemy ? enemy->GetTransform().Position().y : 0.0f;
        const glm::vec3 at = GetTransform().Position();
        engine::Transform& t = weapon->GetTransform();
        t.SetParent(DropParent(), true);
        t.SetPosition({at.x, floor + 1.0f, at.z});
        // Only the weapon component is switched off; its game object stays active, unlike in the
        // case below.
        weapon->SetEnabled(false);
        return;
    }
    weapon->GetGameObject().SetActive(false);
}

}  // namespace rumpus::gameplay::world::enemies
