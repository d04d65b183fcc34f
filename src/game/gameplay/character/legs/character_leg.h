#pragma once
// The weapon on the character's leg: what a tap does. Every leg answers how long a kick takes,
// how close the character stops in front of a target, whether something is in reach and whether
// it may kick now; a kick that reaches an entity through the leg's trigger slows time briefly.
#include <memory>
#include <vector>

#include "game/core/framework/view.h"
#include "game/gameplay/character/hits/hit_info.h"
#include "game/wiring/rumpus_config.h"
#include "ioc/signal.h"

namespace rumpus::gameplay::character {

class CharacterLeg : public core::View {
  public:
    void Inject(ioc::Resolver& r) override;

    ioc::Signal<> OnKick;

    virtual float KickTime() const = 0;
    virtual float KickDistance() const = 0;
    virtual bool HasTarget() const = 0;
    virtual bool CanKick() const = 0;
    virtual void Kick() = 0;

    // The slow motion of a landed kick: only when an entity took it (a kicked crate does not).
    void OnHit(const std::vector<IHittable*>& hittables);

  protected:
    void KickPerformed() { OnKick.Dispatch(); }

  private:
    std::shared_ptr<wiring::RumpusConfig> config_;
};

}  // namespace rumpus::gameplay::character
