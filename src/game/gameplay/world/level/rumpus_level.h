#pragma once
// The level view on the root of a level area: places the player's character at the start,
// walks it on, and ends the level when the character reaches the end or dies. Until the level
// has rooms and enemies the walk goes straight to the end trigger.
// Fields (JSON): "character", "startPoint", "levelEndTrigger" (object paths; the end trigger's
// object carries a TriggerSource), "startElevator", "endElevator", "levelEndAnimation" (optional:
// with the lifts the character starts in the first and the level closes by riding off in the last).
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/core/framework/view.h"
#include "game/core/helpers/physics_relays.h"
#include "game/gameplay/character/movement/character.h"
#include "game/gameplay/world/props/i_level_end.h"
#include "game/input/input_provider.h"
#include "game/levels/level_signals.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::world {

class RumpusLevel : public core::View {
  public:
    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    character::Character* Character() const { return character_.Get(); }
    engine::Transform* StartPoint() const;
    props::ILift* StartElevator() const { return Find<props::ILift>(startElevator_); }
    props::ILift* EndElevator() const { return Find<props::ILift>(endElevator_); }
    engine::Transform* EndPoint() const;

    // The character ready, the end and its death watched, the character at the start.
    void Prepare();
    // At the start point, facing the start point's forward.
    void PlaceCharacter();
    void MoveCharacterToNextPoint();
    void Complete();
    bool IsEnded() const { return ended_; }

  private:
    void OnDeath(const character::HitInfo& hit);
    void RemoveEvents();
    // The level ended by another way than its own (the debug keys): the walk stops there too.
    void EndedElsewhere();
    void EndTriggerEntered(engine::physics::Collider& other);

    std::shared_ptr<levels::LevelCompleting> levelCompleting_;
    std::shared_ptr<levels::LevelFailing> levelFailing_;
    std::shared_ptr<input::IInputProvider> inputProvider_;
    engine::Ref<character::Character> character_;
    engine::Ref<engine::Transform> startPoint_;
    engine::Ref<core::TriggerSource> levelEndTrigger_;
    template <typename T>
    static T* Find(const engine::Ref<engine::Transform>& at) {
        return at ? at->GetGameObject().GetComponent<T>() : nullptr;
    }

    // The objects that carry the lifts and the closing sequence.
    engine::Ref<engine::Transform> startElevator_, endElevator_, levelEndAnimation_;
    ioc::ScopedConnection death_;
    ioc::ScopedConnection completingElsewhere_, failingElsewhere_;
    bool ended_ = false;
};

}  // namespace rumpus::gameplay::world
