/*
 * Wires an enemy's abilities to the parts they drive. Load finds the parts and throws if one is
 * missing, so Init can use them unchecked; Init then connects them to the enemy's animator, and
 * for kick and weapon sets the attack range and listens for death. After that the parts may be
 * destroyed separately, which is why the later calls look up each Ref before using it.
 */
#include "game/gameplay/world/enemies/abilities/enemy_components.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/weapons/weapon.h"
#include "game/gameplay/world/enemies/abilities/enemy_leg.h"
#include "game/gameplay/world/enemies/abilities/thrower.h"
#include "game/gameplay/world/enemies/abilities/weapon_creator.h"
#include "game/gameplay/world/enemies/animation/animator_components.h"
#include "game/gameplay/world/enemies/animation/enemy_animator.h"
#include "game/gameplay/world/enemies/enemy.h"

namespace rumpus::gameplay::world::enemies {
namespace {

// The named component, else the first one below the ability; neither is a template error.
template <typename T>
T& Part(const nlohmann::json& fields, const char* key, engine::LoadContext& ctx,
        const engine::Component& self) {
    T* found = core::ReadObjectField<T>(fields, key, ctx, self);
    // The search is only for an absent key. A path that is written but leads nowhere throws, so a
    // mistyped one is not hidden by some other component.
    if (!found && !fields.contains(key)) found = self.GetComponentInChildren<T>(true);
    if (!found)
        throw engine::TemplateError("'" + self.GetGameObject().Name() + "' has no " + key + " for its " +
                                    self.TypeName());
    return *found;
}

// The listener holds a Ref, so a death after the component is gone does nothing. An enemy with no
// entity yet gives an empty connection and OnDeath is not hooked up, so the entity has to exist
// before Init.
template <typename T>
ioc::ScopedConnection OnEnemyDeath(Enemy& enemy, T& component) {
    auto* entity = enemy.GetEntity();
    if (!entity) return {};
    engine::Ref<T> self(&component);
    return entity->OnDeath().AddListener([self](const character::HitInfo& hit) {
        if (self) self->OnDeath(hit);
    });
}

EnemyAnimator& RequireAnimator(Enemy& enemy) {
    auto* animator = enemy.Animator();
    if (!animator)
        throw engine::TemplateError("enemy '" + enemy.GetGameObject().Name() + "' has no EnemyAnimator");
    return *animator;
}

}  // namespace

void KickComponent::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    engine::ReadField(fields, "attackRange", attackRange);
    // Written as a negated comparison so that NaN is refused along with negatives; 0 is allowed.
    if (!(attackRange >= 0.0f)) throw engine::FieldError("attackRange must be at least 0");
    leg_ = &Part<EnemyLeg>(fields, "leg", ctx, *this);
    animator_ = &Part<KickAnimatorComponent>(fields, "animator", ctx, *this);
}

void KickComponent::Init(Enemy& enemy) {
    auto& animator = RequireAnimator(enemy);
    // The kick animator gets the enemy's animator before the leg and the enemy's animator are
    // given the kick animator.
    animator_->Init(animator);
    leg_->Init(*animator_);
    enemy.SetAttackRange(attackRange);
    animator.SetAnimator(*animator_);
    death_ = OnEnemyDeath(enemy, *this);
}

void KickComponent::OnDeath(const character::HitInfo&) {
    if (auto* leg = leg_.Get()) leg->DisableCollider();
}

void WeaponComponent::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    creator_ = &Part<WeaponCreator>(fields, "weaponCreator", ctx, *this);
    animator_ = &Part<WeaponAnimatorComponent>(fields, "animator", ctx, *this);
}

void WeaponComponent::Init(Enemy& enemy) {
    enemy_ = &enemy;
    auto& animator = RequireAnimator(enemy);
    // The weapon is made first, since both the animator and the attack range are taken from it.
    weapons::Weapon& weapon = creator_->Create();
    weapon_ = &weapon;
    animator_->Init(animator, weapon);
    enemy.SetAttackRange(weapon.AttackRange());
    animator.SetAnimator(*animator_);
    death_ = OnEnemyDeath(enemy, *this);
}

bool WeaponComponent::CanAttack() const {
    auto* weapon = weapon_.Get();
    // enemy_ is null until Init, so an ability not yet initialised answers false.
    if (!enemy_ || !weapon || !enemy_->IsTargetVisible()) return false;
    const glm::vec3 d = enemy_->LastVisiblePosition() - GetTransform().Position();
    const float range = weapon->AttackRange();
    // Compares squares and so needs no root. With range 2, an offset of (1, 0, 1) gives 2 < 4 and
    // passes, while a target exactly 2 away gives 4 < 4 and does not.
    return glm::dot(d, d) < range * range && weapon->CanAttack();
}

void WeaponComponent::Attack() {
    // Does not ask CanAttack itself; that is left to the caller. Weapon and animator are checked
    // apart, so losing one does not silence the other.
    if (auto* weapon = weapon_.Get()) weapon->Attack();
    if (auto* animator = animator_.Get()) animator->Attack();
}

void WeaponComponent::OnDeath(const character::HitInfo&) {
    if (auto* creator = creator_.Get()) creator->Drop();
}

void ThrowComponent::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    animator_ = &Part<ThrowAnimatorComponent>(fields, "animator", ctx, *this);
    thrower_ = &Part<Thrower>(fields, "thrower", ctx, *this);
}

void ThrowComponent::Init(Enemy& enemy) {
    // Sets neither attack range nor animation set here, so those chosen by a kick or weapon stand
    // wherever the throw is listed.
    animator_->Init(RequireAnimator(enemy));
    thrower_->Init(enemy, *animator_);
}

}  // namespace rumpus::gameplay::world::enemies
