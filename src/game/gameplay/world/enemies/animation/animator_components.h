#pragma once
// The exchangeable animation sets of an enemy: how it stands and walks, and the clips of its
// one special move. A set plays on the animation player of the enemy's EnemyAnimator.
// Transition fields take {"clip": "Models/X#kick", "fade", "speed", "start"}; a speed of 0 and a
// missing named event ("Kick", "Throw") are template errors.
#include <functional>
#include <optional>

#include "engine/anim/transition.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/gameplay/character/weapons/weapon.h"

namespace rumpus::gameplay::world::enemies {

class EnemyAnimator;

class EnemyAnimatorComponent : public engine::Component {
  public:
    virtual void Init(EnemyAnimator& animator) { animator_ = &animator; }
    virtual void Idle() = 0;
    virtual void Walk(bool withAim) = 0;

  protected:
    EnemyAnimator* Animator() const { return animator_; }
    // Plays through the enemy animator; nothing before Init.
    void Play(const std::optional<engine::anim::Transition>& transition) const;

  private:
    EnemyAnimator* animator_ = nullptr;
};

// Fields: "idle", "walk", "kick" (with a "Kick" event).
class KickAnimatorComponent : public EnemyAnimatorComponent {
  public:
    using Callback = std::function<void()>;
    void Idle() override { Play(idle_); }
    void Walk(bool) override { Play(walk_); }
    // kickCallback at the "Kick" event, endCallback at the clip's end, for this kick only.
    void Kick(Callback kickCallback, Callback endCallback);
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    std::optional<engine::anim::Transition> idle_, walk_, kick_;
};

// Fields: "idle", "walk", "throwAnimation" (with a "Throw" event).
class ThrowAnimatorComponent : public EnemyAnimatorComponent {
  public:
    using Callback = std::function<void()>;
    void Idle() override { Play(idle_); }
    void Walk(bool) override { Play(walk_); }
    // throwCallback at the "Throw" event of this throw.
    virtual void Throw(Callback throwCallback);
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    std::optional<engine::anim::Transition> idle_, walk_, throw_;
};

// Fields: "idle", "walk". Chosen only by ChangeAnimatorComponent (the ninja's hiding).
class HideAnimator : public EnemyAnimatorComponent {
  public:
    void Idle() override { Play(idle_); }
    void Walk(bool) override { Play(walk_); }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    std::optional<engine::anim::Transition> idle_, walk_;
};

// The clips of an armed enemy. Fields: "idle", "walk", "aim" (walking with the weapon raised;
// "walk" when absent), "prepare", "attack".
class WeaponAnimatorComponent : public EnemyAnimatorComponent {
  public:
    void Init(EnemyAnimator&) override {}
    void Init(EnemyAnimator& animator, weapons::Weapon& weapon);
    void Idle() override { Play(idle_); }
    void Walk(bool withAim) override { Play(withAim && aim_ ? aim_ : walk_); }
    void PrepareToAttack() { Play(prepare_); }
    void Attack() { Play(attack_); }
    weapons::Weapon* GetWeapon() const { return weapon_.Get(); }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    std::optional<engine::anim::Transition> idle_, walk_, aim_, prepare_, attack_;
    engine::Ref<weapons::Weapon> weapon_;
};

// The silent set of a body without a throw clip (the helicopter): the throw happens at once.
class EmptyAnimatorComponent : public ThrowAnimatorComponent {
  public:
    void Init(EnemyAnimator&) override {}
    void Idle() override {}
    void Walk(bool) override {}
    void Throw(Callback throwCallback) override {
        if (throwCallback) throwCallback();
    }
    void Load(const nlohmann::json&, engine::LoadContext&) override {}
};

}  // namespace rumpus::gameplay::world::enemies
