#pragma once
// The looks the player chooses for the hands: a hands skin dresses the arms (its materials), a
// weapon skin is the gun's model with its muzzle flash. Both sit on the root of their template.
// Fields (JSON): HandsSkin "materials" (material paths); WeaponSkin "muzzle" (object path).
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"

namespace rumpus::gameplay::hands {

class HandsSkin : public engine::Component {
  public:
    std::vector<std::shared_ptr<engine::render::Material>> materials;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

class WeaponSkin : public engine::Component {
  public:
    engine::render::ParticleSystem* Muzzle() const { return muzzle_.Get(); }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    engine::Ref<engine::render::ParticleSystem> muzzle_;
};

}  // namespace rumpus::gameplay::hands
