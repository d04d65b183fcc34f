#pragma once
// Death by breaking (doors, crates): the object's pre-built pieces fly apart from the hit.
// Fields (JSON): "damageType", "fracture" (object path of the FractureGeometry; default: the
// first one on this object or below it).
#include "engine/core/ref.h"
#include "engine/fx/fracture_geometry.h"
#include "game/gameplay/character/hits/death_processor.h"

namespace rumpus::gameplay::character {

class FractureProcessor : public DeathProcessor {
  public:
    engine::Ref<engine::fx::FractureGeometry> fracture;

    void Process(Entity& entity, const HitInfo& hit) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

// Adds the push to the geometry's object and shatters it; the pieces' root, or nullptr.
engine::GameObject* ShatterWithPush(engine::fx::FractureGeometry& geometry, const glm::vec3& direction,
                                    float pushForce);

}  // namespace rumpus::gameplay::character
