#pragma once
// The close of a level: the character walks into the end lift, the camera turns to face the way
// the lift faces, the doors close, and the level is told it is over while the lift starts its
// ride (which nobody waits for). Field (JSON): "rotationTime" (seconds, 1.25).
#include <functional>
#include <memory>

#include "engine/tween/tween.h"
#include "game/core/framework/view.h"
#include "game/gameplay/character/movement/character.h"
#include "game/gameplay/world/props/i_level_end.h"

namespace rumpus::gameplay::world::props {

class LevelEndAnimation : public core::View, public ILevelEndAnimation {
  public:
    float rotationTime = 1.25f;

    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    engine::tween::Tween StartEndSequence(character::Character& character, ILift& lift,
                                          std::function<void()> onEnd) override;

  private:
    std::shared_ptr<IEndCamera> camera_;  // none: the walk, the doors and the end still happen
};

}  // namespace rumpus::gameplay::world::props
