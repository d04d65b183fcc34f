#pragma once
// A breakable object (a door and the like): lets a hit pass through for one frame, and once dead
// stays still and out of the way. The visual break is the entity's death effect.
// Fields (JSON): "rb", "collider", "entity", "pushable" (object paths; the pushable optional;
// each left out is the one on the object itself).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/components/collider_component.h"
#include "engine/physics/components/rigidbody.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/hits/pushable.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::world::props {

class Destroyable : public engine::Component {
  public:
    engine::Ref<engine::physics::Rigidbody> rb;
    engine::Ref<engine::physics::Collider> collider;
    engine::Ref<character::Entity> entity;
    engine::Ref<character::Pushable> pushable;

    character::Entity* GetEntity() const { return entity.Get(); }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void OnHit();
    void OnDeath();

    ioc::ScopedConnection hit_, death_;
    uint64_t hitFrame_ = 0;
    bool reenable_ = false;
};

}  // namespace rumpus::gameplay::world::props
