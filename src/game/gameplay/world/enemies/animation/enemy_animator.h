#pragma once
// The enemy's animation façade: whatever the behaviour asks (stand, walk, look) goes to the
// animation set chosen last, so one enemy can swap how it moves without the states knowing.
// Fields (JSON): "collider" (object path of the body collider, switched off at death), "player"
// (object path of the animation player; the first below otherwise), "ik" (object path of the
// inverse-kinematics view; the first below otherwise).
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/gameplay/character/movement/ik_views.h"
#include "game/gameplay/world/enemies/animation/animator_components.h"

namespace rumpus::gameplay::world::enemies {

class EnemyAnimator : public engine::Component {
  public:
    engine::anim::Animator* Player() const { return player_.Get(); }
    character::IKAnimancer* Ik() const { return ik_.Get(); }
    EnemyAnimatorComponent* Current() const { return current_.Get(); }

    void Init();
    void SetAnimator(EnemyAnimatorComponent& set);
    void Idle();
    void Walk(bool withAim);
    void SetLook(engine::Transform* target);
    void ResetLook();
    // Plays it only when it has a clip.
    engine::anim::PlayedState PlayClip(const engine::anim::Transition& transition);
    // From its start with a short cross-fade.
    engine::anim::PlayedState PlayClip(std::shared_ptr<const engine::anim::AnimationClip> clip);
    // At death: no more aiming, the pose frozen, the body collider gone.
    void Stop();

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::GameObject> collider_;
    engine::Ref<engine::anim::Animator> player_;
    engine::Ref<character::IKAnimancer> ik_;
    engine::Ref<EnemyAnimatorComponent> current_;
};

}  // namespace rumpus::gameplay::world::enemies
