/*
 * Keeps a list of weapon templates with their type and class, and makes weapons from it on
 * request. OnLoaded reads each path's JSON once to fill templates_; the getters then choose by
 * type, class or chance from that list alone and pass the choice to Make, which instantiates it. A
 * template that cannot be read is logged and skipped at load, whereas a request that nothing
 * matches throws WeaponSettingsError.
 */
#include "game/gameplay/character/weapons/weapon_settings.h"

#include <algorithm>
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"

namespace rumpus::gameplay::weapons {

// "weapons" is required: at() throws when the key is missing.
void from_json(const nlohmann::json& j, WeaponSettingsData& data) {
    data.weapons = j.at("weapons").get<std::vector<std::string>>();
}

WeaponTemplate ReadWeaponTemplate(const std::string& path, const nlohmann::json& document) {
    // Accepts both shapes of template: with a non-empty "objects" array its first entry is the
    // root, otherwise the document itself is.
    const nlohmann::json& root =
        document.contains("objects") && document["objects"].is_array() && !document["objects"].empty()
            ? document["objects"][0]
            : document;
    if (root.contains("components") && root["components"].is_array())
        for (const auto& c : root["components"]) {
            // A weapon component is known by its "weaponClass" field, and the first one found
            // decides. Leaving out "weaponType" means Pistol, but a class has no such default.
            if (!c.is_object() || !c.contains("weaponClass")) continue;
            WeaponTemplate t{path};
            auto type = engine::ParseEnum<WeaponType>(c.value("weaponType", std::string("Pistol")));
            auto cls = engine::ParseEnum<WeaponClass>(c.value("weaponClass", std::string()));
            if (!type || !cls) throw WeaponSettingsError(path + ": unknown weapon type or class");
            t.type = *type;
            t.weaponClass = *cls;
            return t;
        }
    throw WeaponSettingsError(path + ": no weapon on the template's root object");
}

void WeaponSettings::OnLoaded() {
    // Emptied first, so loading again does not list each template twice.
    templates_.clear();
    for (const auto& path : Data->weapons) {
        // The try sits inside the loop so that one bad template costs only itself.
        try {
            templates_.push_back(ReadWeaponTemplate(path, engine::Resources::RequireJson(path)));
        } catch (const std::exception& e) {
            engine::Log::Error("WeaponSettings: the weapon {} is left out: {}", path, e.what());
        }
    }
}

Weapon& WeaponSettings::Make(const WeaponTemplate& t, engine::Transform* parent) const {
    engine::GameObject& o = engine::TemplateLoader::Instantiate(t.path, parent);
    if (auto* w = o.GetComponent<Weapon>()) return *w;
    // The instance already exists by now, so it is destroyed before the throw; the caller gets no
    // reference to do it with.
    engine::GameObject::Destroy(o);
    throw WeaponSettingsError(t.path + ": the template has no weapon");
}

Weapon& WeaponSettings::GetWeapon(WeaponType type, engine::Transform* parent) const {
    // Order in the asset matters: of two templates with the same type, the earlier is made.
    for (const auto& t : templates_)
        if (t.type == type) return Make(t, parent);
    throw WeaponSettingsError(ResourcePath() + " has no weapon of type " + engine::EnumName(type));
}

Weapon& WeaponSettings::GetWeapon(WeaponType type, const std::vector<WeaponClass>& classes) const {
    for (const auto& t : templates_)
        if (t.type == type && std::find(classes.begin(), classes.end(), t.weaponClass) != classes.end())
            return Make(t, nullptr);
    throw WeaponSettingsError(ResourcePath() + " has no weapon of type " + engine::EnumName(type) +
                              " in the classes asked for");
}

Weapon& WeaponSettings::CreateRandomWeapon(bool onlyMelee, engine::Transform* parent) const {
    std::vector<const WeaponTemplate*> candidates;
    for (const auto& t : templates_)
        if (t.weaponClass != WeaponClass::Special && (!onlyMelee || t.weaponClass == WeaponClass::Melee))
            candidates.push_back(&t);
    if (candidates.empty())
        throw WeaponSettingsError(ResourcePath() + std::string(" has no ") + (onlyMelee ? "melee " : "") +
                                  "weapon to choose from");
    // Each place swapped with one at or after it: every order, and so every first, equally likely.
    const int n = static_cast<int>(candidates.size());
    // Relies on Range leaving out its upper bound, as index n is past the end. With three
    // candidates the first step picks among 0, 1 and 2, the second among 1 and 2, and the last
    // swaps 2 with itself.
    for (int i = 0; i < n; ++i)
        std::swap(candidates[static_cast<size_t>(i)],
                  candidates[static_cast<size_t>(engine::Random::Range(i, n))]);
    return Make(*candidates.front(), parent);
}

}  // namespace rumpus::gameplay::weapons
