#pragma once
// The level view on the root of a level area. It places the player's character in the start lift,
// walks it on rails from target to target (the nearest unhurt enemy of the current room, else its
// unbroken door, else the same further on), and when nothing is left walks it into the end
// trigger, which completes the level; the character's death fails it. Completion and failure
// exclude each other: the first removes what the other listens to.
// Fields (JSON): "character", "roomOrdering" (object path; this object's when absent),
// "enemies" (object paths, in initialisation order), "levelEndTrigger" (object path of a
// TriggerSource), "startElevator", "endElevator", "levelEndAnimation" (object paths of the
// props, optional), "startPoint" (object path; where the character stands without a start lift).
#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/core/framework/view.h"
#include "game/core/helpers/physics_relays.h"
#include "game/gameplay/character/movement/character.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/enemies/room.h"
#include "game/gameplay/world/props/i_level_end.h"
#include "game/input/input_provider.h"
#include "game/levels/level_signals.h"
#include "game/wiring/rumpus_config.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::world {

class RoomOrdering;

class RumpusLevel : public core::View {
  public:
    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    character::Character* Character() const { return character_.Get(); }
    RoomOrdering* Rooms() const;
    props::ILift* StartElevator() const;
    props::ILift* EndElevator() const;
    engine::Transform* StartPoint() const;
    engine::Transform* EndPoint() const;
    std::vector<enemies::Enemy*> Enemies() const;
    int EnemyCount() const { return static_cast<int>(enemies_.size()); }
    // The entity the character is walking to, or null.
    character::Entity* Target() const { return target_.Get(); }

    // Once per instance: the character and enemies ready, death and end watched; then placed.
    void Prepare();
    // In the start lift (closed; the end lift opened), facing the lift's forward.
    void PlaceCharacter();
    void MoveCharacterToNextPoint();
    void Complete();
    bool IsEnded() const { return ended_; }

    // The target choice, in its fixed priority.
    character::Entity* FindTargetInRoom(const enemies::Room* room, const enemies::Room* nextRoom) const;
    character::Entity* FindTargetInRoom(const enemies::Room* room) const;
    static bool IsDoorTarget(const enemies::Room* room);

  private:
    void OnDeath(const character::HitInfo& hit);
    void OnHit(const character::HitInfo& hit);
    engine::Task<void> AwaitSlowMotion(uint64_t walk);
    void RemoveEvents();
    // The level ended by another way than its own (the debug keys): the walk stops there too.
    void EndedElsewhere();
    void EndTriggerEntered(engine::physics::Collider& other);
    void SendLevelCompleting();

    std::shared_ptr<levels::LevelCompleting> levelCompleting_;
    std::shared_ptr<levels::LevelFailing> levelFailing_;
    std::shared_ptr<input::IInputProvider> inputProvider_;
    std::shared_ptr<wiring::RumpusConfig> config_;
    engine::Ref<character::Character> character_;
    engine::Ref<engine::Transform> startPoint_;
    engine::Ref<core::TriggerSource> levelEndTrigger_;
    engine::Ref<engine::GameObject> roomOrdering_, startElevator_, endElevator_, endAnimation_;
    std::vector<engine::Ref<engine::GameObject>> enemies_;
    engine::Ref<character::Entity> target_;
    ioc::ScopedConnection death_, targetConnection_;
    ioc::ScopedConnection completingElsewhere_, failingElsewhere_;
    // Bumped whenever the walk is cut short, so an awaited hit that resumes later knows it is stale.
    uint64_t walk_ = 0;
    bool prepared_ = false;
    bool ended_ = false;
};

}  // namespace rumpus::gameplay::world
