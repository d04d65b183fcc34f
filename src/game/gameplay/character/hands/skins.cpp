/*
 * Reads the skins' fields: materials are loaded here by path, and the muzzle is resolved to a
 * particle system.
 */
#include "game/gameplay/character/hands/skins.h"

#include "game/core/helpers/object_fields.h"

namespace rumpus::gameplay::hands {

void HandsSkin::Load(const nlohmann::json& fields, engine::LoadContext&) {
    // Cleared first, so loading again replaces the list; an absent or non-array field leaves it
    // empty.
    materials.clear();
    if (auto it = fields.find("materials"); it != fields.end() && it->is_array())
        for (const auto& path : *it)
            materials.push_back(engine::render::Material::Load(path.get<std::string>()));
}

void WeaponSkin::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    muzzle_ = core::ReadObjectField<engine::render::ParticleSystem>(fields, "muzzle", ctx, *this);
}

}  // namespace rumpus::gameplay::hands
