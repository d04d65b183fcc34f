#pragma once
// The level's bullets and impact effects, pooled: maxBullets of each are made when the factory
// starts, under its first child "Bullets" and second child "Fxs". Every bullet it hands out
// knows it, also one made because none was idle, and flies on the factory's routine runner.
// Fields (JSON): "bullet" and "damageFx" (template paths), "maxBullets".
#include <memory>
#include <string>

#include "engine/core/template_pool.h"
#include "game/core/framework/injectable_view.h"
#include "game/gameplay/character/weapons/bullet.h"

namespace rumpus::gameplay::weapons {

class BulletFactory : public core::InjectableView<BulletFactory> {
  public:
    std::string bullet;
    std::string damageFx;
    int maxBullets = 20;

    void Inject(ioc::Resolver& r) override;
    // A ready bullet, active, that knows this factory.
    Bullet& Spawn();
    void Despawn(Bullet& bullet);
    // An impact effect at the point, just off the surface and facing along its normal; back in
    // its pool when its main duration is over.
    void SpawnFx(const glm::vec3& point, const glm::vec3& normal);

    engine::TemplatePool* Bullets() const { return bullets_.Get(); }
    engine::TemplatePool* Fxs() const { return fxs_.Get(); }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void OnViewBound() override;

  private:
    static engine::Routine ReturnFxAfter(engine::Ref<engine::GameObject> fx, double seconds);
    engine::Ref<engine::TemplatePool> bullets_;
    engine::Ref<engine::TemplatePool> fxs_;
    std::shared_ptr<engine::RoutineRunner> routines_;
};

}  // namespace rumpus::gameplay::weapons
