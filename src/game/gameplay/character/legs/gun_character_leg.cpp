/*
 * Fires a burst as one coroutine: startShoot as the wind-up, then a shoot clip, muzzle effect and
 * bullet for each planned shot, and startShoot backwards to close. PlanBurst settles the number of
 * shots and whom they are for once the wind-up is over, while positions are read only as each
 * bullet leaves. The base class keeps further taps out until the sequence is gone.
 */
#include "game/gameplay/character/legs/gun_character_leg.h"

#include "engine/core/field_table.h"
#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/gameplay/character/legs/leg_parts.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::character {

void GunCharacterLeg::Inject(ioc::Resolver& r) {
    ShootingCharacterLeg::Inject(r);
    targets_ = r.Get<ILegTargets>();
    factory_ = core::LazyInject<weapons::BulletFactory>(r);
}

bool GunCharacterLeg::HasTarget() const {
    return targets_ && !targets_->TargetsWithin(GetTransform(), shootRange).empty();
}

std::vector<engine::Ref<Entity>> GunCharacterLeg::PlanBurst() const {
    // A negative amount would become a huge size in the cast below, so it counts as zero.
    const int amount = std::max(randomAmount, 0);
    const auto targets =
        targets_ ? targets_->TargetsWithin(GetTransform(), shootRange) : std::vector<Entity*>{};
    // Nobody in range: the refs are all empty, and KickSequence turns each into a random shot, 10
    // of them with the default amount.
    if (targets.empty()) return std::vector<engine::Ref<Entity>>(static_cast<size_t>(amount));
    std::vector<engine::Ref<Entity>> plan;
    for (Entity* target : targets) {
        // With no shots to plan the draw is skipped and -1 matches no index. With 10 shots and two
        // targets the plan has 20 entries, the first ten belonging to the first target, and the
        // entries that are not aimed are null.
        const int aimed = amount > 0 ? engine::Random::Range(0, amount) : -1;
        for (int j = 0; j < amount; ++j) plan.push_back(j == aimed ? engine::Ref<Entity>(target) : nullptr);
    }
    return plan;
}

glm::vec3 GunCharacterLeg::RandomAim() const {
    const engine::Transform& from = Model();
    auto draw = [this] { return engine::Random::Range(-randomRange, randomRange); };
    // Separate declarators are initialised from left to right, so the draws go to x, y and z in
    // that order; as constructor arguments their order would be unspecified.
    const float x = draw(), y = draw(), z = draw();
    // With the defaults the centre lies 10 units ahead and each axis shifts by up to 10, so the
    // point can even fall back onto the model.
    return from.Position() + from.Forward() * randomDistance + glm::vec3(x, y, z);
}

void GunCharacterLeg::FireBullet(const glm::vec3& aim) {
    weapons::Bullet& bullet = factory_.Value().Spawn();
    const glm::vec3 from = ShootPoint().Position();
    bullet.GetTransform().SetPosition(from);
    bullet.Init(bulletSpeed, damage, EntityGroup::Player, DamageType::Normal);
    bullet.Fly(LevelDirection(aim - from));
}

// The body never reads ready. As a parameter it lives in the coroutine frame, and its destructor
// lets the leg kick again when the frame is destroyed, whether the burst ran out or ended early.
engine::Routine GunCharacterLeg::KickSequence([[maybe_unused]] ReadyAgain ready) {
    auto* animator = LegAnimator(*this);
    co_await engine::WaitSecondsRealtime{PlayFromStart(animator, startShoot, 0.01f, layer)};
    // Asked again after each wait that has more shooting behind it, since the leg's state may
    // change meanwhile. Leaving here also skips the closing backwards clip.
    if (!Armed()) co_return;
    for (const auto& target : PlanBurst()) {
        const double shot = PlayFromStart(animator, shoot, 0.01f, layer);
        PlayMuzzle();
        co_await engine::WaitSecondsRealtime{shot};
        if (!Armed()) co_return;
        // A target gone since the burst was planned gets a random shot instead.
        FireBullet(target ? target->GetTransform().Position() : RandomAim());
        co_await engine::WaitSecondsRealtime{timeBetweenShots};
        if (!Armed()) co_return;
    }
    co_await engine::WaitSecondsRealtime{PlayFromStart(animator, startShoot, 0.01f, layer, -1.0f)};
}

void GunCharacterLeg::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    ShootingCharacterLeg::Load(fields, ctx);
    if (auto it = fields.find("startShoot"); it != fields.end())
        startShoot = engine::anim::Transition::FromJson(*it);
    if (auto it = fields.find("shoot"); it != fields.end()) shoot = engine::anim::Transition::FromJson(*it);
    static const engine::FieldTable<GunCharacterLeg> table{
        {"damage", &GunCharacterLeg::damage},
        {"bulletSpeed", &GunCharacterLeg::bulletSpeed},
        {"timeBetweenShots", &GunCharacterLeg::timeBetweenShots},
        {"shootRange", &GunCharacterLeg::shootRange},
        {"randomAmount", &GunCharacterLeg::randomAmount},
        {"randomRange", &GunCharacterLeg::randomRange},
        {"randomDistance", &GunCharacterLeg::randomDistance}};
    table.Read(fields, *this);
}

}  // namespace rumpus::gameplay::character
