/*
 * Tracks the current and the next room, switches rooms on and off around the camera's focus and
 * collects the entities within reach of a ranged attack. ViewStarted resolves the rooms and hooks
 * up two separate inputs: the registration of a room's point moves the two indices, while a change
 * of focus sets which rooms are active. GetAllTargets reads the indices and joins the start lift,
 * the current room and the next one. The lists of rooms and of room points share their indices, so
 * they must be built in the same order.
 */
#include "game/gameplay/world/level/room_ordering.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/physics/components/physics_queries.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/level/poi_scope.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "game/gameplay/world/props/i_level_end.h"

namespace rumpus::gameplay::world {

character::Entity* DoorEntity(const enemies::Room& room) {
    auto* door = room.Door();
    return door ? door->GetComponentInChildren<character::Entity>(true) : nullptr;
}

void RoomOrdering::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    roomObjects_.clear();
    for (auto* room : core::ReadObjectList(fields, "rooms", ctx, *this)) roomObjects_.emplace_back(room);
    engine::ReadField(fields, "visibleRoomsAhead", visibleRoomsAhead_);
    if (visibleRoomsAhead_ < 1) {
        engine::Log::Warning("visibleRoomsAhead {} of '{}' would switch off the room in focus: 1 is used",
                             visibleRoomsAhead_, GetGameObject().Name());
        visibleRoomsAhead_ = 1;
    }
    if (auto it = fields.find("obscureMask"); it != fields.end()) {
        // A given list replaces the mask instead of adding to it, so an empty list leaves no layer
        // that hides targets.
        obscureMask_ = 0;
        for (const auto& name : *it)
            obscureMask_ |= engine::physics::Layers::GetMask({name.get<std::string>()});
    }
}

void RoomOrdering::ViewStarted() {
    rooms_.clear();
    for (const auto& object : roomObjects_) {
        auto* room = object ? object->GetComponent<enemies::Room>() : nullptr;
        // An entry without a Room stops the start instead of being skipped, since skipping it
        // would shift the index of every room after it.
        if (!room) throw engine::TemplateError("A room of '" + GetGameObject().Name() + "' has no Room");
        rooms_.emplace_back(room);
    }
    if (rooms_.empty())
        throw engine::TemplateError("RoomOrdering on '" + GetGameObject().Name() + "' has no rooms");
    roomPois_.clear();
    // A room without a point still gets a null entry, which keeps this list in step with rooms_.
    // OnPoiChanged searches this list, while registrations are matched through the object that the
    // room's Poi() names.
    for (const auto& room : rooms_)
        roomPois_.emplace_back(room ? room->GetComponentInChildren<Poi>(true) : nullptr);
    engine::Ref<RoomOrdering> self(this);
    try {
        poiChangedListener_ = scope_.Value().OnPoiChanged().AddListener([self](Poi& poi) {
            if (self) self->OnPoiChanged(poi);
        });
    } catch (const std::exception& e) {
        engine::Log::Warning("The rooms of '{}' follow no focus: {}", GetGameObject().Name(), e.what());
    }
    for (const auto& room : rooms_) {
        auto* object = room ? room->Poi() : nullptr;
        auto* poi = object ? object->GetComponentInChildren<Poi>(true) : nullptr;
        if (!poi) continue;
        // The handle is kept beside the listener id so that OnDestroy can pass over points that
        // are already gone.
        registryListeners_.emplace_back(poi, poi->OnRegistry().AddListener([self](Poi& p) {
            if (self) self->OnRegistry(p);
        }));
    }
    current_ = 0;
    // With a single room the next room is the current one.
    next_ = rooms_.size() > 1 ? 1 : 0;
}

void RoomOrdering::OnDestroy() {
    if (scope_.HasValue()) scope_.Value().OnPoiChanged().RemoveListener(poiChangedListener_);
    for (auto& [poi, id] : registryListeners_)
        if (auto* p = poi.Get()) p->OnRegistry().RemoveListener(id);
    registryListeners_.clear();
    View::OnDestroy();
}

enemies::Room* RoomOrdering::At(int index) const {
    return index >= 0 && index < static_cast<int>(rooms_.size()) ? rooms_[index].Get() : nullptr;
}

std::vector<enemies::Room*> RoomOrdering::Rooms() const {
    std::vector<enemies::Room*> out;
    for (const auto& room : rooms_) out.push_back(room.Get());
    return out;
}

int RoomOrdering::FindRoom(const Poi& poi) const {
    for (size_t i = 0; i < rooms_.size(); ++i) {
        auto* object = rooms_[i] ? rooms_[i]->Poi() : nullptr;
        // This must stay the same lookup as the one in ViewStarted that chose the points to listen
        // to, or a registration would find no room.
        if (object && object->GetComponentInChildren<Poi>(true) == &poi) return static_cast<int>(i);
    }
    return -1;
}

void RoomOrdering::OnRegistry(Poi& poi) {
    const int index = FindRoom(poi);
    // With current_ at 2, the point of room 1 registering again changes nothing, while that of
    // room 4 moves straight to 4. A point that belongs to no room gives -1 and is dropped here
    // too.
    if (index < 0 || index <= current_) return;
    current_ = index;
    // In the last room next_ equals current_, so NextRoom() still has a room to give.
    next_ = index + 1 < static_cast<int>(rooms_.size()) ? index + 1 : index;
}

void RoomOrdering::OnPoiChanged(Poi& poi) {
    int a = -1;
    for (size_t i = 0; i < roomPois_.size(); ++i)
        if (roomPois_[i].Get() == &poi) a = static_cast<int>(i);
    // A focus on a point outside the list, such as an enemy's, leaves the rooms as they are.
    if (a < 0) return;
    const int count = static_cast<int>(rooms_.size());
    auto setActive = [&](int i, bool active) {
        if (auto* room = At(i)) room->GetGameObject().SetActive(active);
    };
    // With six rooms, the focus on room 3 and two visible ahead, rooms 0, 1 and 5 go off and 3 and
    // 4 go on. Room 2, just behind the focus, is not touched and keeps its state.
    for (int i = 0; i <= a - 2; ++i) setActive(i, false);
    for (int i = a + visibleRoomsAhead_; i < count; ++i) setActive(i, false);
    for (int i = a; i < a + visibleRoomsAhead_ && i < count; ++i) setActive(i, true);
}

glm::vec3 RoomOrdering::CharacterPosition() const {
    auto* level = GetComponentInParent<RumpusLevel>();
    auto* character = level ? level->Character() : nullptr;
    // Without a level or a character, distances are measured from this object's own position.
    return character ? character->GetTransform().Position() : GetTransform().Position();
}

std::vector<character::Entity*> RoomOrdering::GetElevatorTargets() const {
    std::vector<character::Entity*> out;
    auto* level = GetComponentInParent<RumpusLevel>();
    auto* lift = level ? level->StartElevator() : nullptr;
    if (!lift) return out;
    for (auto* leaf : {lift->Left(), lift->Right()})
        if (leaf && !leaf->IsDead()) out.push_back(leaf);
    return out;
}

std::vector<character::Entity*> RoomOrdering::CheckRoom(const enemies::Room* room,
                                                        const engine::Transform* point,
                                                        float distance) const {
    std::vector<character::Entity*> out;
    if (!room) return out;
    std::vector<character::Entity*> candidates;
    for (auto* enemy : room->Enemies())
        if (auto* entity = enemy->GetEntity(); entity && !entity->IsDead()) candidates.push_back(entity);
    if (auto* door = DoorEntity(*room); door && !door->IsDead()) candidates.push_back(door);
    const glm::vec3 from = point ? point->Position() : CharacterPosition();
    for (auto* entity : candidates) {
        const glm::vec3 d = entity->GetTransform().Position() - from;
        // Squares are compared, which needs no root, and the limit itself counts: at a distance of
        // 5, an offset of (3, 0, 4) gives 25 against 25 and is in reach.
        if (glm::dot(d, d) <= distance * distance) out.push_back(entity);
    }
    return out;
}

std::vector<character::Entity*> RoomOrdering::CheckNextRoom(const enemies::Room* room,
                                                            const engine::Transform* point,
                                                            float distance) const {
    auto out = CheckRoom(room, point, distance);
    // Sight is tested after distance, so rays are cast only for entities already in reach.
    std::erase_if(out, [&](character::Entity* e) { return IsObscure(*e, point); });
    return out;
}

bool RoomOrdering::IsObscure(const character::Entity& target, const engine::Transform* point) const {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const glm::vec3 to = target.GetTransform().Position();
    auto blocked = [&](const glm::vec3& from) {
        const glm::vec3 d = to - from;
        // The start is raised by one unit and the direction kept, so the ray runs parallel to the
        // line between the two positions, one unit above it.
        return engine::physics::Raycast(from + up, d, glm::length(d), obscureMask_).has_value();
    };
    // Both views must be clear: a wall seen from the character hides the target even when the
    // point has a free line to it. Without a point the character's view decides alone.
    if (blocked(CharacterPosition())) return true;
    return point && blocked(point->Position());
}

std::vector<character::Entity*> RoomOrdering::GetAllTargets(const engine::Transform* point,
                                                            float distance) const {
    auto out = GetElevatorTargets();
    for (auto* e : CheckRoom(CurrentRoom(), point, distance)) out.push_back(e);
    // The first room stands in when the next one reads as null, for instance after it was
    // destroyed.
    auto* next = NextRoom() ? NextRoom() : At(0);
    for (auto* e : CheckNextRoom(next, point, distance)) out.push_back(e);
    return out;
}

}  // namespace rumpus::gameplay::world
