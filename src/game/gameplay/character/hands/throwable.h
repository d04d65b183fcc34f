#pragma once
// Something thrown: the empty gun, an enemy's missile, a kicked-back projectile. It flies
// straight at throwSpeed with its model spinning, hurts what its sphere sweeps on hitMask, and
// stops at a stopMask surface (at its first hit when stopMask is empty) or after throwDistance,
// leaving its effect once. A throw that cannot move (no speed) stops at once. Its flight runs on
// the thrower's routine runner.
// Fields (JSON): "damage", "damageType", "hitMask", "stopMask" (layer names), "throwDistance",
// "throwSpeed", "rotationSpeed" (degrees per second), "radius", "model" (object path), "fx"
// (template path).
#include <glm/vec3.hpp>
#include <string>

#include "engine/async/routine.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "game/gameplay/character/hits/hit_info.h"

namespace rumpus::gameplay::hands {

class Throwable : public engine::Component {
  public:
    int32_t damage = 1;
    character::DamageType damageType = character::DamageType::Normal;
    engine::physics::LayerMask hitMask = engine::physics::kAllLayers;
    engine::physics::LayerMask stopMask = 0;
    float throwDistance = 10.0f;
    float throwSpeed = 10.0f;
    float rotationSpeed = 720.0f;
    float radius = 0.1f;
    std::string fx;

    // Faces the direction (its own horizontal forward when that is none) and flies anew on the
    // runner, which outlives the flight.
    void Throw(const glm::vec3& direction, engine::RoutineRunner& routines);
    // The runner of its latest throw, none before the first.
    engine::RoutineRunner* Routines() const { return routines_; }
    character::HitInfo Hit() const;
    glm::vec3 Direction() const { return direction_; }
    float DistanceFlown() const { return distanceFlown_; }
    bool Stopped() const { return stopped_; }
    engine::Transform* Model() const { return model_.Get(); }
    void SetModel(engine::Transform* model) { model_ = model; }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    engine::Routine Flight();
    // True when the step ended the flight.
    bool Step(float step);
    void Stop();

    engine::Ref<engine::Transform> model_;
    engine::RoutineRunner* routines_ = nullptr;
    engine::RoutineHandle flight_;
    glm::vec3 direction_{0, 0, 1};
    float distanceFlown_ = 0.0f;
    bool stopped_ = false;
};

}  // namespace rumpus::gameplay::hands
