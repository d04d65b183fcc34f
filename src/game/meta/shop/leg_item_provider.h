#pragma once
// Which legs the player owns and which one is on ("Legs" save component), and which hand skins
// ("Hands"): the character wears the leg, the hands wear the skin.
#include "game/meta/shop/i_item_signals.h"
#include "game/meta/shop/i_leg_item_provider.h"
#include "game/meta/shop/leg_settings.h"
#include "game/meta/shop/part_item_provider.h"
#include "game/meta/shop/part_saves.h"

namespace rumpus::meta {

inline constexpr char kLegKind[] = "leg";
inline constexpr char kHandSkinKind[] = "hand skin";

class LegItemProvider
    : public PartItemProvider<ILegItemProvider, LegSaveData, LegSettings, LegItemUnlocked, kLegKind> {};
class HandItemProvider : public PartItemProvider<IHandItemProvider, HandSaveData, HandSkinSettings,
                                                 HandItemUnlocked, kHandSkinKind> {};

}  // namespace rumpus::meta
