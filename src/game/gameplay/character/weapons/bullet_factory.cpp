/*
 * Keeps two pools and lends out their instances. OnViewBound builds and fills them; until then
 * Spawn throws and SpawnFx does nothing. Spawn gives a bullet its factory, pool record and runner,
 * which Bullet::Fly and Bullet::Stop rely on, and the bullet comes back through Despawn. Effects
 * have no such owner to return them, so SpawnFx starts a timed routine for each.
 */
#include "game/gameplay/character/weapons/bullet_factory.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/log/log.h"
#include "engine/render/particle_system.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::weapons {

namespace {
// Impact effects without a particle system of their own still go back after a moment.
constexpr double kDefaultFxSeconds = 1.0;

engine::TemplatePool& MakePool(engine::Transform& parent, const char* name, const std::string& path,
                               int size) {
    auto& holder = engine::GameObject::Create(name, &parent);
    auto& pool = holder.AddComponent<engine::TemplatePool>();
    // A negative size counts as 0; cast directly, -1 would turn into a huge unsigned number.
    pool.Configure(engine::TemplatePool::FromTemplate(path), static_cast<size_t>(std::max(size, 0)));
    return pool;
}
}  // namespace

void BulletFactory::Inject(ioc::Resolver& r) {
    InjectableView::Inject(r);
    routines_ = r.Get<engine::RoutineRunner>();
}

void BulletFactory::OnViewBound() {
    auto& bullets = MakePool(GetTransform(), "Bullets", bullet, maxBullets);
    auto& fxs = MakePool(GetTransform(), "Fxs", damageFx, maxBullets);
    // The pools are stored before they are filled, so they stay reachable when Fill throws and the
    // error is only logged.
    bullets_ = &bullets;
    fxs_ = &fxs;
    try {
        bullets.Fill();
        for (engine::Transform* child : bullets.GetTransform().Children())
            if (auto* b = child->GetGameObject().GetComponent<Bullet>()) b->factory_ = this;
        // Without an effect template the pool exists but stays empty, and SpawnFx returns before
        // taking from it.
        if (!damageFx.empty()) fxs.Fill();
    } catch (const std::exception& e) {
        engine::Log::Error("BulletFactory {}: {}", Name(), e.what());
    }
}

Bullet& BulletFactory::Spawn() {
    auto* pool = bullets_.Get();
    if (!pool) throw engine::PoolError("BulletFactory " + Name() + " has not started");
    engine::PooledInstance& instance = pool->TakeInstance();
    engine::GameObject& o = instance.GetGameObject();
    auto* b = o.GetComponent<Bullet>();
    if (!b) b = &o.AddComponent<Bullet>();
    // Set on every spawn, because an instance the pool made after the first fill has not been
    // through the loop in OnViewBound.
    b->factory_ = this;
    b->pooled_ = &instance;
    b->routines_ = routines_.get();
    return *b;
}

void BulletFactory::Despawn(Bullet& b) {
    auto* pool = bullets_.Get();
    if (!pool) return;
    // The record stored by Spawn spares a lookup; a bullet that did not come from Spawn has none
    // and is returned by its game object.
    if (b.pooled_)
        pool->Return(*b.pooled_);
    else
        pool->Return(b.GetGameObject());
}

void BulletFactory::SpawnFx(const glm::vec3& point, const glm::vec3& normal) {
    auto* pool = fxs_.Get();
    if (!pool || damageFx.empty()) return;
    engine::GameObject& fx = pool->Take();
    auto& t = fx.GetTransform();
    // The offset of 0.02 along the normal keeps the effect from lying in the surface itself.
    t.SetPosition(point + normal * 0.02f);
    const glm::vec3 facing = engine::SafeNormalize(normal);
    // A zero normal gives no direction to face, so the effect keeps the rotation it already has.
    if (facing != glm::vec3(0.0f)) {
        const glm::vec3 up = std::abs(facing.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        t.SetRotation(glm::quatLookAt(-facing, up));
    }
    // Re-activated effects start over.
    auto* particles = fx.GetComponentInChildren<engine::render::ParticleSystem>();
    if (particles) particles->Play();
    const double seconds = particles ? particles->duration : kDefaultFxSeconds;
    // The effect is the routine's owner, and the routine holds it by Ref, not by a bare pointer.
    routines_->Start(ReturnFxAfter(&fx, seconds), engine::Ref<engine::Object>(&fx), "BulletFactory fx");
}

engine::Routine BulletFactory::ReturnFxAfter(engine::Ref<engine::GameObject> fx, double seconds) {
    co_await engine::WaitSeconds{seconds};
    // The effect may have gone during the wait, so the reference is looked up again before its
    // pool record is used.
    if (auto* o = fx.Get(); o && !o->IsDestroying()) o->GetComponent<engine::PooledInstance>()->Return();
}

void BulletFactory::Load(const nlohmann::json& fields, engine::LoadContext&) {
    static const engine::FieldTable<BulletFactory> table{{"bullet", &BulletFactory::bullet},
                                                         {"damageFx", &BulletFactory::damageFx},
                                                         {"maxBullets", &BulletFactory::maxBullets}};
    table.Read(fields, *this);
}

}  // namespace rumpus::gameplay::weapons
