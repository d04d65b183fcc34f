/*
 * Walks the character from target to target and ends the level as completed or failed. Prepare
 * wires the events and places the character; MoveCharacterToNextPoint then picks a target, sends
 * the character there and subscribes to the hit or death that leads back to it through OnHit. With
 * no target left the character walks into the end trigger, which leads to Complete. Complete,
 * OnDeath and EndedElsewhere share ended_, so the first of them wins, and walk_ numbers the walks
 * so that a delayed step can tell it is outdated.
 */
#include "game/gameplay/world/level/rumpus_level.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/physics/components/collider_component.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/world/level/room_ordering.h"

namespace rumpus::gameplay::world {
namespace {

using character::DamageType;

// Hits whose slow motion the character waits out before it turns to the next target.
bool HasSlowMotion(DamageType type) {
    return type == DamageType::Kick || type == DamageType::Frost || type == DamageType::Slice ||
           type == DamageType::Lightning;
}

// The component is looked up at each call and not kept, so a missing or destroyed object and an
// object without the component both read as null.
template <typename T>
T* On(const engine::Ref<engine::GameObject>& object) {
    auto* o = object.Get();
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void RumpusLevel::Inject(ioc::Resolver& r) {
    levelCompleting_ = r.Get<levels::LevelCompleting>();
    levelFailing_ = r.Get<levels::LevelFailing>();
    inputProvider_ = r.Get<input::IInputProvider>();
    config_ = r.Get<wiring::RumpusConfig>();
}

void RumpusLevel::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    character_ = core::ReadObjectField<character::Character>(fields, "character", ctx, *this);
    startPoint_ = core::ReadObjectField<engine::Transform>(fields, "startPoint", ctx, *this);
    levelEndTrigger_ = core::ReadObjectField<core::TriggerSource>(fields, "levelEndTrigger", ctx, *this);
    auto* rooms = core::ReadObjectField<engine::GameObject>(fields, "roomOrdering", ctx, *this);
    // Without the field, the ordering is looked for on the level's own object.
    roomOrdering_ = rooms ? rooms : &GetGameObject();
    startElevator_ = core::ReadObjectField<engine::GameObject>(fields, "startElevator", ctx, *this);
    endElevator_ = core::ReadObjectField<engine::GameObject>(fields, "endElevator", ctx, *this);
    endAnimation_ = core::ReadObjectField<engine::GameObject>(fields, "levelEndAnimation", ctx, *this);
    enemies_.clear();
    for (auto* enemy : core::ReadObjectList(fields, "enemies", ctx, *this)) enemies_.emplace_back(enemy);
}

RoomOrdering* RumpusLevel::Rooms() const { return On<RoomOrdering>(roomOrdering_); }
props::ILift* RumpusLevel::StartElevator() const { return On<props::ILift>(startElevator_); }
props::ILift* RumpusLevel::EndElevator() const { return On<props::ILift>(endElevator_); }

engine::Transform* RumpusLevel::StartPoint() const {
    auto* lift = StartElevator();
    // The lift's target point goes before "startPoint", which serves only when there is no lift or
    // the lift has no point.
    if (auto* point = lift ? lift->TargetPoint() : nullptr) return point;
    return startPoint_.Get();
}

engine::Transform* RumpusLevel::EndPoint() const {
    auto* trigger = levelEndTrigger_.Get();
    return trigger ? &trigger->GetTransform() : nullptr;
}

std::vector<enemies::Enemy*> RumpusLevel::Enemies() const {
    std::vector<enemies::Enemy*> out;
    for (const auto& object : enemies_)
        if (auto* enemy = On<enemies::Enemy>(object)) out.push_back(enemy);
    return out;
}

void RumpusLevel::Prepare() {
    auto* c = character_.Get();
    if (!c) {
        engine::Log::Error("RumpusLevel on '{}' has no character", GetGameObject().Name());
        return;
    }
    // A kept area is prepared again each time it is shown: a second round would subscribe twice
    // and arm every enemy twice.
    if (!prepared_) {
        prepared_ = true;
        c->Init();
        if (auto* entity = c->GetEntity())
            death_ = entity->OnDeath().AddListener([this](const character::HitInfo& hit) { OnDeath(hit); });
        // OnEnter holds one handler, so this assignment replaces what was there, and RemoveEvents
        // empties it again.
        if (auto* trigger = levelEndTrigger_.Get())
            trigger->OnEnter = [this](engine::physics::Collider& other) { EndTriggerEntered(other); };
        completingElsewhere_ = levelCompleting_->AddListener([this] { EndedElsewhere(); });
        failingElsewhere_ = levelFailing_->AddListener([this] { EndedElsewhere(); });
        for (auto* enemy : Enemies()) enemy->Init();
    }
    // Outside the guard on purpose: every showing closes the start lift, opens the end lift and
    // puts the character back at the start.
    PlaceCharacter();
}

void RumpusLevel::PlaceCharacter() {
    if (auto* lift = StartElevator()) lift->CloseImmediately();
    if (auto* lift = EndElevator()) lift->OpenImmediately();
    auto* c = character_.Get();
    auto* start = StartPoint();
    if (!c || !start) return;
    c->PlaceAt(*start);
    const glm::quat facing = start->Rotation();
    c->GetTransform().SetRotation(facing);
    // The rigid body gets the same facing as the transform, so that the two agree.
    if (auto* body = c->GetComponent<engine::physics::Rigidbody>()) body->SetRotation(facing);
}

bool RumpusLevel::IsDoorTarget(const enemies::Room* room) {
    auto* door = room ? DoorEntity(*room) : nullptr;
    // A damaged door no longer counts, so the character does not come back to one it has already
    // hurt.
    return door && door->IsFullHp();
}

character::Entity* RumpusLevel::FindTargetInRoom(const enemies::Room* room) const {
    auto* c = character_.Get();
    if (!room || !c) return nullptr;
    const glm::vec3 from = c->GetTransform().Position();
    character::Entity* best = nullptr;
    float bestDistance = 0.0f;
    for (auto* enemy : room->Enemies()) {
        auto* entity = enemy->GetEntity();
        // Only unhurt enemies qualify: one that has lost health is passed over in the next search,
        // which is what lets the walk move on after a first hit.
        if (!entity || !entity->IsFullHp()) continue;
        const glm::vec3 d = enemy->GetTransform().Position() - from;
        // The squared distance is enough for finding the nearest, and on a tie the enemy listed
        // first is kept.
        const float distance = glm::dot(d, d);
        if (!best || distance < bestDistance) {
            best = entity;
            bestDistance = distance;
        }
    }
    return best;
}

character::Entity* RumpusLevel::FindTargetInRoom(const enemies::Room* room,
                                                 const enemies::Room* nextRoom) const {
    // Enemies go before the room's door even when the door is nearer, and the next room is
    // searched only when this one has neither.
    if (auto* enemy = FindTargetInRoom(room)) return enemy;
    if (IsDoorTarget(room)) return DoorEntity(*room);
    if (auto* enemy = FindTargetInRoom(nextRoom)) return enemy;
    if (IsDoorTarget(nextRoom)) return DoorEntity(*nextRoom);
    return nullptr;
}

void RumpusLevel::MoveCharacterToNextPoint() {
    auto* c = character_.Get();
    if (!c || ended_) return;
    // A new number makes a slow-motion wait from an earlier walk end without effect, and dropping
    // the connection below stops the old target from steering the new walk.
    ++walk_;
    targetConnection_ = {};
    character::Entity* target = nullptr;
    if (auto* ordering = Rooms()) {
        // From the current room on until something is found: two rooms at a time would let the
        // character walk past live enemies further on straight to the end.
        const auto rooms = ordering->Rooms();
        // A negative index is raised to 0 before the cast, as it would otherwise turn into a huge
        // unsigned value and skip every room.
        const size_t first = static_cast<size_t>(std::max(ordering->CurrentIndex(), 0));
        // With four rooms and the current index at 1, the pairs searched are 1 and 2, 2 and 3,
        // then 3 with itself, because the last room has no follower.
        for (size_t i = first; i < rooms.size() && !target; ++i)
            target = FindTargetInRoom(rooms[i], i + 1 < rooms.size() ? rooms[i + 1] : rooms[i]);
    }
    target_ = target;
    if (!target) {
        // Into the end trigger: a ranged leg's stand-off would stop the character outside it.
        if (auto* end = EndPoint()) c->WalkInto(*end);
        return;
    }
    auto handler = [this](const character::HitInfo& hit) { OnHit(hit); };
    // A target of three hit points (a boss) is followed until it dies, any other until its first hit.
    targetConnection_ = target->MaxHealth() == 3 ? target->OnDeath().AddListener(handler)
                                                 : target->OnHit().AddListener(handler);
    c->MoveTo(target->GetTransform());
}

void RumpusLevel::OnHit(const character::HitInfo& hit) {
    // Also reached by the death of a target that is followed to its end. The connection goes
    // first, so more hits on the same target during the wait do not start another move.
    targetConnection_ = {};
    if (ended_) return;
    if (!HasSlowMotion(hit.damageType)) {
        MoveCharacterToNextPoint();
        return;
    }
    // The number is passed by value: a hit in walk 4 waits with 4, and if a new walk has raised
    // walk_ to 5 by then, the wait ends without moving the character.
    AwaitSlowMotion(walk_).Forget("RumpusLevel.OnHit");
}

engine::Task<void> RumpusLevel::AwaitSlowMotion(uint64_t walk) {
    co_await engine::Delay{config_ ? config_->Slowmo.SlowmoDuration : 0.0, engine::Ref<engine::Object>(this)};
    // Completion, failure or a new walk meanwhile: this wait is no longer the level's.
    if (ended_ || walk != walk_) co_return;
    MoveCharacterToNextPoint();
}

void RumpusLevel::EndTriggerEntered(engine::physics::Collider& other) {
    auto* c = character_.Get();
    if (!c || ended_) return;
    // The character's collider may sit on its own object or on one below it; whatever else enters
    // the trigger is ignored.
    if (&other.GetTransform() == &c->GetTransform() || other.GetTransform().IsChildOf(c->GetTransform()))
        Complete();
}

void RumpusLevel::EndedElsewhere() {
    if (ended_) return;
    // No signal is sent here, because this runs in answer to a completion or failure that has
    // already been signalled.
    ended_ = true;
    RemoveEvents();
    if (auto* c = character_.Get()) c->Stop();
}

void RumpusLevel::RemoveEvents() {
    ++walk_;
    death_ = {};
    targetConnection_ = {};
    // Both are dropped before Complete or OnDeath dispatches its own signal, so that signal does
    // not come back to this level as an end from elsewhere.
    completingElsewhere_ = {};
    failingElsewhere_ = {};
    if (auto* trigger = levelEndTrigger_.Get()) trigger->OnEnter = nullptr;
}

void RumpusLevel::Complete() {
    if (ended_) return;
    // Set before the end sequence begins, so a second entry into the trigger or a death during the
    // sequence no longer changes the outcome.
    ended_ = true;
    RemoveEvents();
    inputProvider_->Disable();
    auto* c = character_.Get();
    if (c) c->Stop();
    auto* sequence = On<props::ILevelEndAnimation>(endAnimation_);
    auto* lift = EndElevator();
    // The sequence needs the animation, the character and the end lift; if one is missing,
    // completion is signalled at once so that the level still ends.
    if (!sequence || !c || !lift) {
        SendLevelCompleting();
        return;
    }
    engine::Ref<RumpusLevel> self(this);
    // The callback can come after the level is gone, so it holds a handle and checks it instead of
    // using this.
    sequence->StartEndSequence(*c, *lift, [self] {
        if (self) self->SendLevelCompleting();
    });
}

void RumpusLevel::SendLevelCompleting() { levelCompleting_->Dispatch(); }

void RumpusLevel::OnDeath(const character::HitInfo&) {
    if (ended_) return;
    ended_ = true;
    RemoveEvents();
    if (auto* c = character_.Get()) c->Stop();
    inputProvider_->Disable();
    // Comes last, so listeners find the character stopped, the input disabled and the level's own
    // events removed.
    levelFailing_->Dispatch();
}

}  // namespace rumpus::gameplay::world
