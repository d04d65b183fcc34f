#pragma once
// The play view of the level the level view provider has placed.
#include <memory>

#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/wiring/autoplay/i_play_view.h"

namespace rumpus::wiring {

class LevelPlayView : public IPlayView {
  public:
    explicit LevelPlayView(std::shared_ptr<gameplay::world::ILevelViewProvider> levels);

    bool HasCharacter() const override;
    bool LegCanKickATarget() const override;
    bool GunHasATarget() const override;
    std::string Whereabouts() const override;

  private:
    std::shared_ptr<gameplay::world::ILevelViewProvider> levels_;
};

}  // namespace rumpus::wiring
