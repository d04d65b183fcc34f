#pragma once
// How a holder's body (an enemy's) carries each weapon: idle, walk (aiming or not), getting ready
// and the attack. A ranged animator plays its clips and moves the gun's model into the pose each
// clip asks for, with the holder's hands on the gun's grips; a melee animator swings with the
// clip's "AttackStart"/"AttackEnd" events switching the weapon's collider; the empty one does
// nothing (weapons without a body of their own, the helicopter's).
// Fields (JSON): WeaponAnimations "model", "leftHand", "rightHand" (object paths) and "idle",
// "walk", "prepareToAttack", "attack" ({"clip", "sync", "transition", "point"}); RangedWeaponAnimator
// and MeleeWeaponAnimator "weapon", "animations" (object paths; each left out is the one on the
// animator's object); MeleeWeaponAnimator "idle", "walk", "prepareToAttack" (clip references) and
// "attack" (a transition).
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/transition.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/gameplay/character/movement/ik_views.h"

namespace rumpus::gameplay::weapons {

class MeleeWeapon;

class WeaponAnimator : public engine::Component {
  public:
    virtual void Init(engine::anim::Animator* player, character::IKAnimancer* ik) {
        player_ = player;
        ik_ = ik;
    }
    virtual void Idle() = 0;
    virtual void Walk(bool withAim) = 0;
    virtual void PrepareToAttack() = 0;
    virtual void Attack() = 0;
    virtual void Stop();

  protected:
    static constexpr float kFade = 0.1f;
    void PlayFromStart(const std::shared_ptr<const engine::anim::AnimationClip>& clip);
    engine::Ref<engine::anim::Animator> player_;
    engine::Ref<character::IKAnimancer> ik_;
};

struct WeaponAnimation {
    std::shared_ptr<const engine::anim::AnimationClip> clip;
    bool sync = false;
    float transition = 0.1f;
    engine::Ref<engine::Transform> point;
};

class WeaponAnimations : public engine::Component {
  public:
    engine::Ref<engine::Transform> model, leftHand, rightHand;
    WeaponAnimation idle, walk, prepareToAttack, attack;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

class RangedWeaponAnimator : public WeaponAnimator {
  public:
    void Init(engine::anim::Animator* player, character::IKAnimancer* ik) override;
    void Idle() override { Play(animations_ ? &animations_->idle : nullptr); }
    void Walk(bool withAim) override;
    void PrepareToAttack() override { Play(animations_ ? &animations_->prepareToAttack : nullptr); }
    void Attack() override { Play(animations_ ? &animations_->attack : nullptr); }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;

  private:
    void Play(const WeaponAnimation* animation);
    // Moves the model into the animation's pose over the clip (sync) or the transition.
    void ApplyPose(const WeaponAnimation& animation);
    engine::Ref<WeaponAnimations> animations_;
};

class MeleeWeaponAnimator : public WeaponAnimator {
  public:
    std::shared_ptr<const engine::anim::AnimationClip> idle, walk, prepareToAttack;
    engine::anim::Transition attack;

    void Idle() override { PlayFromStart(idle); }
    void Walk(bool) override { PlayFromStart(walk); }
    void PrepareToAttack() override { PlayFromStart(prepareToAttack); }
    void Attack() override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;

  private:
    engine::Ref<MeleeWeapon> weapon_;
};

class EmptyWeaponAnimator : public WeaponAnimator {
  public:
    void Init(engine::anim::Animator*, character::IKAnimancer*) override {}
    void Idle() override {}
    void Walk(bool) override {}
    void PrepareToAttack() override {}
    void Attack() override {}
    void Stop() override {}
};

}  // namespace rumpus::gameplay::weapons
