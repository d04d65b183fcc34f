#pragma once
// The upper body of whoever holds the hands: the gun arm and the other arm play the attack clips
// on layers 1 and 2 (layer 0, the base, is left alone), and the throw hands the gun away at
// throwTime of its clip. Fields (JSON): "weaponMask", "handsMask" (mask paths), "weapon",
// "hands", "throwAnim" (clip references), "attackSpeed", "throwTime" (0..1).
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/avatar_mask.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rumpus::gameplay::hands {

class Throwable;

class CharacterAnimator : public engine::Component {
  public:
    static constexpr int kWeaponLayer = 1;
    static constexpr int kHandsLayer = 2;
    static constexpr float kFade = 0.1f;

    std::shared_ptr<const engine::anim::AvatarMask> weaponMask, handsMask;
    std::shared_ptr<const engine::anim::AnimationClip> weapon, hands, throwAnim;
    float attackSpeed = 1.0f;
    float throwTime = 1.0f;

    void Attack();
    // Plays the throw; at throwTime of the clip the throwable (if it still exists) leaves the hand
    // one unit ahead and flies along the animator's forward, on the runner. Waits are in real
    // time, and the task ends in TaskCancelled when this animator's object is destroyed or
    // switched off meanwhile.
    engine::Task<> Throw(engine::Ref<Throwable> throwable, engine::RoutineRunner& routines);

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;

  private:
    void PlayLayer(int layer, const std::shared_ptr<const engine::anim::AvatarMask>& mask,
                   const std::shared_ptr<const engine::anim::AnimationClip>& clip, float speed);
    double ClipLength() const;
    engine::Ref<engine::anim::Animator> player_;
};

}  // namespace rumpus::gameplay::hands
