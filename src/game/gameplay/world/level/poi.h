#pragma once
// Points the game camera may look at. A point registers with the level's scope while it deserves
// attention and unregisters when it no longer does; the scope shows the registered point with the
// lowest priority value. Fields (JSON) of every kind: "target" (object path; the point's own object
// when absent), "delayMultiplier" (1).
#include <memory>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/core/framework/injectable_view.h"
#include "game/core/framework/view.h"
#include "game/core/helpers/physics_relays.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::world {

class PoiScope;

class Poi : public core::View {
  public:
    void Inject(ioc::Resolver& r) override { scope_ = core::LazyInject<PoiScope>(r); }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    // Adds this point to the scope (once), then raises OnRegistry, also when it was there already.
    void Registrate();
    void Unregistrate();

    engine::Transform& Focus() const;
    float DelayMultiplier() const { return delayMultiplier_; }
    virtual float Priority() const = 0;
    engine::Event<Poi&>& OnRegistry() { return onRegistry_; }

  protected:
    // Null when the scope is not in the scene (a level opened on its own).
    PoiScope* Scope();

  private:
    core::LazyInject<PoiScope> scope_;
    engine::Ref<engine::Transform> target_;
    float delayMultiplier_ = 1.0f;
    engine::Event<Poi&> onRegistry_;
};

// Registered between Activate() and Deactivate(). Fields: "priority" (int, 0).
class SimplePoi : public Poi {
  public:
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    float Priority() const override { return static_cast<float>(priority_); }
    void Activate() { Registrate(); }
    void Deactivate() { Unregistrate(); }

  private:
    int priority_ = 0;
};

// Registered while a collider is inside the trigger volume of "source" (object path of a
// TriggerSource; the point's own object when absent). Fields: "priority" (float, 0).
class TriggerPoi : public Poi {
  public:
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    float Priority() const override { return priority_; }

  protected:
    void ViewStarted() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::GameObject> sourceObject_;
    engine::Ref<core::TriggerSource> source_;
    float priority_ = 0.0f;
};

// An enemy's point: registered in every frame its enemy sees the character, its priority the
// distance to the character over "distanceCoef" (1, above 0). With "canGoOutOfSight" (true) it
// unregisters in every frame the enemy does not see the character. It leaves at once when its
// enemy dies, and when it is disabled.
class DistanceToPlayerPoi : public Poi {
  public:
    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    float Priority() const override { return priority_; }

  protected:
    void ViewStarted() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<ILevelViewProvider> levelView_;
    engine::Ref<enemies::Enemy> enemy_;
    ioc::ScopedConnection death_;
    float distanceCoef_ = 1.0f;
    bool canGoOutOfSight_ = true;
    bool enemyDead_ = false;
    float priority_ = 0.0f;
};

}  // namespace rumpus::gameplay::world
