#pragma once
// The enemy's kicking foot: a hit trigger of the enemies' group whose volume is live only while
// a kick is on. The kick clip switches it on at its "Kick" event and off at its end; whoever ends
// a kick early (the kick state's exit, death) must switch it off too, or the volume stays live.
// Fields (JSON): those of HitTrigger; "group" defaults to Enemy.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/physics/components/collider_component.h"
#include "game/gameplay/character/hits/hit_trigger.h"
#include "game/gameplay/world/enemies/animation/animator_components.h"

namespace engine::physics {
class Collider;
}

namespace rumpus::gameplay::world::enemies {

class EnemyLeg : public character::HitTrigger {
  public:
    EnemyLeg() { group = character::EntityGroup::Enemy; }
    engine::Event<>& OnKick() { return onKick_; }
    engine::Event<>& OnKickEnd() { return onKickEnd_; }

    void Init(KickAnimatorComponent& animator) { animator_ = &animator; }
    void Kick();
    void EnableCollider();
    void DisableCollider();
    bool ColliderEnabled() const;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
    void Start() override { SetCollider(false); }

  private:
    void SetCollider(bool enabled) const;
    engine::Ref<engine::physics::Collider> collider_;
    engine::Ref<KickAnimatorComponent> animator_;
    engine::Event<> onKick_, onKickEnd_;
};

}  // namespace rumpus::gameplay::world::enemies
