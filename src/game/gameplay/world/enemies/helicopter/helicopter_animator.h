#pragma once
// The gunship's moving parts: the guns' barrels spin while it fires, the body bends forward to
// aim and back, and the crash plays its clip with explosions while it sinks out of the arena.
// Fields (JSON): "player" (object path of its animation player; the first below otherwise),
// "death" (the crash clip, with "Explosion1".."Explosion4" events), "fx" (object path of the
// explosions' particle system), "gun1", "gun2" (object paths of WeaponComponents),
// "gunRotationTime" (0.2), "model" (object path of the body), "angle" (degrees, 20),
// "rotationTime" (0.4).
#include <functional>
#include <optional>

#include "engine/anim/animator.h"
#include "engine/anim/transition.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/gameplay/character/hits/death_processor.h"
#include "game/gameplay/world/enemies/abilities/enemy_components.h"

namespace rumpus::gameplay::world::enemies {

class HelicopterAnimatorComponent : public engine::Component {
  public:
    float gunRotationTime = 0.2f;
    float angle = 20.0f;
    float rotationTime = 0.4f;

    void Fire();
    void StopFiring();
    void Bend(std::function<void()> onEnd = {});
    void Unbend();
    void Death(std::function<void()> action);
    void OnExplosion();
    bool IsFiring() const { return !spins_.empty(); }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;

  private:
    void TurnModel(float degrees, std::function<void()> onEnd);
    engine::Ref<engine::anim::Animator> player_;
    std::optional<engine::anim::Transition> death_;
    engine::Ref<engine::render::ParticleSystem> fx_;
    engine::Ref<WeaponComponent> gun1_, gun2_;
    engine::Ref<engine::Transform> model_;
    std::vector<engine::tween::Tween> spins_;
    engine::tween::Tween bend_;
    float startRotation_ = 0.0f;
};

// The gunship's crash: its animator plays the death, then the body goes away.
// Fields (JSON): "animator" (object path of the HelicopterAnimatorComponent), "damageType".
class HelicopterProcessor : public character::DeathProcessor {
  public:
    void Process(character::Entity& entity, const character::HitInfo& hit) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    engine::Ref<HelicopterAnimatorComponent> animator_;
};

}  // namespace rumpus::gameplay::world::enemies
