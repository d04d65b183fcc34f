#pragma once
// A projectile in flight: each frame it looks twice its step ahead, so a thin wall between two
// frames still stops it, hits what it meets and goes back to its factory. A bullet whose
// factory is gone destroys itself instead. It flies on its factory's routine runner.
// Fields (JSON): "hitMask", "fxMask" (layer names), "maxLifeTime" (seconds).
#include <glm/vec3.hpp>

#include "engine/async/routine.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"
#include "game/gameplay/character/hits/hit_info.h"

namespace rumpus::gameplay::weapons {

class BulletFactory;
}  // namespace rumpus::gameplay::weapons

namespace engine {
class PooledInstance;
}

namespace rumpus::gameplay::weapons {

class Bullet : public engine::Component {
  public:
    engine::physics::LayerMask hitMask = engine::physics::kAllLayers;
    engine::physics::LayerMask fxMask = 0;
    float maxLifeTime = 3.0f;

    void Init(float speed, int32_t damage, character::EntityGroup group, character::DamageType damageType);
    // Faces the direction (the shooter's horizontal forward when it is none) and starts flying.
    void Fly(const glm::vec3& direction);
    // Ends the flight: back to the factory, or destroyed when it is gone. Once per flight.
    void Stop();
    bool Flying() const { return flying_; }

    character::HitInfo Hit() const;
    engine::Ref<BulletFactory> Factory() const { return factory_; }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void OnDisable() override;

  private:
    friend class BulletFactory;
    engine::Routine Flight();
    // True when the flight ended in this step.
    bool Step(float step);

    engine::Ref<BulletFactory> factory_;
    engine::PooledInstance* pooled_ = nullptr;   // on the same object, so alive while the bullet is
    engine::RoutineRunner* routines_ = nullptr;  // the factory's: the engine's, alive while any bullet is
    engine::RoutineHandle flight_;
    glm::vec3 forward_{0, 0, 1};       // world space, for the flight
    glm::vec3 localForward_{0, 0, 1};  // the same in the parent's space
    float speed_ = 0.0f;
    int32_t damage_ = 0;
    character::EntityGroup group_ = character::EntityGroup::None;
    character::DamageType damageType_ = character::DamageType::Bullet;
    bool flying_ = false;
};

}  // namespace rumpus::gameplay::weapons
