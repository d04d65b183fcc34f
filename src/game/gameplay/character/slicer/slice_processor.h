#pragma once
// Death by slicing: the body's visible mesh is cut along the plane of the killing hit and falls
// apart in two pieces. Fields (JSON): "damageType", "template" (content path of the piece
// template), "pushForce".
#include <memory>
#include <string>

#include "engine/physics/physics_system.h"
#include "game/gameplay/character/hits/death_processor.h"

namespace rumpus::gameplay::character {

class SliceProcessor : public DeathProcessor {
  public:
    std::string pieceTemplate;
    float pushForce = 0.0f;

    void Inject(ioc::Resolver& r) override;
    void Process(Entity& entity, const HitInfo& hit) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    // Absent in a scene without a physics world.
    std::shared_ptr<engine::physics::PhysicsSystem> physics_;
};

}  // namespace rumpus::gameplay::character
