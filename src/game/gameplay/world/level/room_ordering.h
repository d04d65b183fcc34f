#pragma once
// The level's rooms in walking order: which one the character is in (it only ever moves
// forward, when a later room's point registers), which rooms stay active around the camera's
// focus, and what the ranged legs may aim at.
// Fields (JSON): "rooms" (object paths of Room objects), "visibleRoomsAhead" (2; below 1 is
// raised to 1 with a warning, as 0 would switch off the room in focus), "obscureMask" (layer
// names that hide a target). The level is the RumpusLevel on this object or above it.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "game/core/framework/injectable_view.h"
#include "game/core/framework/view.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/world/enemies/room.h"
#include "game/gameplay/world/level/poi.h"

namespace rumpus::gameplay::world {

class PoiScope;
class RumpusLevel;

class RoomOrdering : public core::View {
  public:
    void Inject(ioc::Resolver& r) override { scope_ = core::LazyInject<PoiScope>(r); }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    enemies::Room* CurrentRoom() const { return At(current_); }
    enemies::Room* NextRoom() const { return At(next_); }
    int CurrentIndex() const { return current_; }
    // The rooms, in walking order (a destroyed one reads as null).
    std::vector<enemies::Room*> Rooms() const;
    int VisibleRoomsAhead() const { return visibleRoomsAhead_; }

    // What a ranged leg may hit from point (the character when null) within distance: the start
    // lift's leaves, the current room's live enemies and door, then the next room's unless a wall
    // of obscureMask hides them.
    std::vector<character::Entity*> GetAllTargets(const engine::Transform* point, float distance) const;

    void OnPoiChanged(Poi& poi);
    void OnRegistry(Poi& poi);

  protected:
    void ViewStarted() override;
    void OnDestroy() override;

  private:
    enemies::Room* At(int index) const;
    int FindRoom(const Poi& poi) const;
    std::vector<character::Entity*> GetElevatorTargets() const;
    std::vector<character::Entity*> CheckRoom(const enemies::Room* room, const engine::Transform* point,
                                              float distance) const;
    std::vector<character::Entity*> CheckNextRoom(const enemies::Room* room, const engine::Transform* point,
                                                  float distance) const;
    bool IsObscure(const character::Entity& target, const engine::Transform* point) const;
    glm::vec3 CharacterPosition() const;

    core::LazyInject<PoiScope> scope_;
    std::vector<engine::Ref<engine::GameObject>> roomObjects_;
    std::vector<engine::Ref<enemies::Room>> rooms_;
    std::vector<engine::Ref<Poi>> roomPois_;
    std::vector<std::pair<engine::Ref<Poi>, uint64_t>> registryListeners_;
    uint64_t poiChangedListener_ = 0;
    engine::physics::LayerMask obscureMask_ = 0;
    int visibleRoomsAhead_ = 2;
    int current_ = 0;
    int next_ = 0;
};

// The entity of a room's door: on the door's object or below it; null without a door.
character::Entity* DoorEntity(const enemies::Room& room);

}  // namespace rumpus::gameplay::world
