#pragma once
// A room that fights on its own, for looking at enemies outside a level: opened by itself, it has
// no application context, so it wires its enemies from a small container of its own (the kill
// signal, the engine's services, the weapon and death-effect settings, its bullet factory, a
// level view naming the character of the RumpusLevel beside it), shows them the character and
// starts their behaviour. A character authored inactive steps in once the enemies are running,
// so that what waits for it to arrive (the gunship's arena) sees it come.
// Fields (JSON): "character" (object path), "bullets" (object path of a BulletFactory).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/gameplay/world/enemies/i_enemy_signals.h"
#include "ioc/injector.h"

namespace rumpus::gameplay::world::enemies {

class EnemyArena : public engine::Component {
  public:
    int Kills() const { return kills_; }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Transform> character_;
    engine::Ref<engine::Component> bullets_;
    std::unique_ptr<ioc::Injector> injector_;
    std::shared_ptr<EnemyKilled> killed_;
    int kills_ = 0;
    int framesBeforeCharacter_ = 0;
};

}  // namespace rumpus::gameplay::world::enemies
