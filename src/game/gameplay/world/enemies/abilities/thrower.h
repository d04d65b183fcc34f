#pragma once
// Throws a new throwable from the enemy's hand at the character when the throw clip reaches its
// throw moment. The throwable starts half way to the aim (1.5 above the character's root); with
// alignAxis the flight is level. A throw straight up or down with alignAxis keeps the throwable's
// own forward rather than flying nowhere.
// Fields (JSON): "throwable" (template path), "holdPoint" (object path), "offset" (1),
// "alignAxis" (true).
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/gameplay/world/enemies/animation/animator_components.h"

namespace rumpus::gameplay::hands {
class Throwable;
}

namespace rumpus::gameplay::world::enemies {

class Enemy;

class Thrower : public engine::Component {
  public:
    std::string throwable;
    float offset = 1.0f;
    bool alignAxis = true;

    engine::Event<hands::Throwable&>& OnThrow() { return onThrow_; }
    void Init(Enemy& enemy, ThrowAnimatorComponent& animator);
    void Throw();

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    void ThrowInternal();
    engine::Ref<Enemy> enemy_;
    engine::Ref<ThrowAnimatorComponent> animator_;
    engine::Ref<engine::Transform> holdPoint_;
    engine::Event<hands::Throwable&> onThrow_;
};

}  // namespace rumpus::gameplay::world::enemies
