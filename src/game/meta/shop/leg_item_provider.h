#pragma once
// Which legs the player owns and which one is on ("Legs" save component), and which hand skins
// ("Hands"): the character wears the leg, the hands wear the skin.
#include <string>

#include "game/meta/shop/i_item_signals.h"
#include "game/meta/shop/i_leg_item_provider.h"
#include "game/meta/shop/leg_settings.h"
#include "game/meta/shop/part_item_provider.h"
#include "game/meta/shop/part_saves.h"

namespace rumpus::meta {

inline constexpr char kLegKind[] = "leg";
inline constexpr char kHandSkinKind[] = "hand skin";

// The leg the command line asked the run to wear.
struct LegOverride {
    std::string id;
};

class LegItemProvider
    : public PartItemProvider<ILegItemProvider, LegSaveData, LegSettings, LegItemUnlocked, kLegKind> {
  public:
    void Inject(ioc::Resolver& r) override {
        PartItemProvider::Inject(r);
        if (r.IsBound<LegOverride>()) WearForTheRun(r.Get<LegOverride>()->id);
    }
};
class HandItemProvider : public PartItemProvider<IHandItemProvider, HandSaveData, HandSkinSettings,
                                                 HandItemUnlocked, kHandSkinKind> {};

}  // namespace rumpus::meta
