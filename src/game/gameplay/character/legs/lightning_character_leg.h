#pragma once
// The lightning kick: the foot trigger hits as a plain kick does, and the clip's "Shoot" event
// sends a chain of lightning from target to nearest target, timeBetweenAttacks of game time
// apart. The chain ends when nobody is in range of the last one struck, at a target lightning
// cannot hurt, or after maxLinks strikes, so a survivor is not struck for ever.
// Fields (JSON): the foot leg's, and "lightning" (object path of a Lightning), "attackRange",
// "timeBetweenAttacks" (seconds), "maxLinks" (8).
#include <memory>

#include "game/gameplay/character/legs/foot_character_leg.h"
#include "game/gameplay/character/legs/i_leg_targets.h"
#include "game/gameplay/character/legs/lightning.h"

namespace rumpus::gameplay::character {

class LightningCharacterLeg : public FootCharacterLeg {
  public:
    float attackRange = 10.0f;
    float timeBetweenAttacks = 0.2f;
    int maxLinks = 8;

    void Inject(ioc::Resolver& r) override;
    float KickTime() const override { return FullDuration(kick); }
    float KickDistance() const override { return 1.5f; }
    bool HasTarget() const override;
    bool CanKick() const override { return FootCollider() && !FootLive(); }
    void Kick() override;

    // The living targets within attackRange of the object, nearest first; ties keep the level's order.
    std::vector<Entity*> TargetsByDistance(const engine::Transform& from) const;
    // The chain's first strike, from the lightning's own position (the clip's "Shoot" event).
    void Shoot();
    Lightning* LightningView() const { return lightning_.Get(); }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    engine::Routine Chain(engine::Ref<engine::Transform> from);

    std::shared_ptr<ILegTargets> targets_;
    engine::Ref<Lightning> lightning_;
    engine::RoutineHandle chain_;
};

}  // namespace rumpus::gameplay::character
