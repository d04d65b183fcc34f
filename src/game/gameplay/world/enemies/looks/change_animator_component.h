#pragma once
// Swaps the enemy's animation set on every entry of one state (the ninja hides with its own
// walk). Fields (JSON): "state" (state id of the enemy's machine), "animator" (object path of an
// EnemyAnimatorComponent).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/gameplay/world/enemies/animation/animator_components.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"

namespace rumpus::gameplay::world::enemies {

class Enemy;

class ChangeAnimatorComponent : public engine::Component {
  public:
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Entered();
    std::string stateId_;
    engine::Ref<Enemy> enemy_;
    engine::Ref<State> state_;
    engine::Ref<EnemyAnimatorComponent> animator_;
    uint64_t listener_ = 0;
};

// Turns its object to face a point one unit above the character, every frame.
class AlignWithTarget : public engine::Component {
  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<Enemy> enemy_;
};

}  // namespace rumpus::gameplay::world::enemies
