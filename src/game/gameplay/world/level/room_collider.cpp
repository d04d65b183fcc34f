/*
 * Switches a room's collider object as the scope's focus moves from one trigger point to another.
 * The subscription to the scope is made when the view starts, dropped on disabling or destruction
 * and taken up again on enabling, and OnPoiChanged then compares each new focus with the room's
 * own point.
 */
#include "game/gameplay/world/level/room_collider.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/world/level/poi_scope.h"

namespace rumpus::gameplay::world {

void RoomCollider::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    poiObject_ = core::ReadObjectField<engine::GameObject>(fields, "poi", ctx, *this);
    collider_ = core::ReadObjectField<engine::GameObject>(fields, "collider", ctx, *this);
}

void RoomCollider::ViewStarted() {
    started_ = true;
    // The room begins open and is closed by the first trigger point of another room that takes the
    // focus.
    if (auto* collider = collider_.Get()) collider->SetActive(false);
    Subscribe();
}

void RoomCollider::OnEnable() {
    if (started_) Subscribe();
}

void RoomCollider::OnDisable() { Unsubscribe(); }

void RoomCollider::OnDestroy() {
    Unsubscribe();
    View::OnDestroy();
}

void RoomCollider::Subscribe() {
    if (listener_) return;
    engine::Ref<RoomCollider> self(this);
    try {
        // When the scope cannot be had, listener_ stays 0, which means not subscribed, so the next
        // enabling tries again.
        listener_ = scope_.Value().OnPoiChanged().AddListener([self](Poi& poi) {
            if (self) self->OnPoiChanged(poi);
        });
    } catch (const std::exception& e) {
        engine::Log::Warning("RoomCollider on '{}' follows no focus: {}", GetGameObject().Name(), e.what());
    }
}

void RoomCollider::Unsubscribe() {
    if (listener_ && scope_.HasValue()) scope_.Value().OnPoiChanged().RemoveListener(listener_);
    listener_ = 0;
}

void RoomCollider::OnPoiChanged(Poi& poi) {
    if (!dynamic_cast<TriggerPoi*>(&poi)) return;
    auto* object = poiObject_.Get();
    const bool mine = object && object->GetComponentInChildren<Poi>(true) == &poi;
    if (auto* collider = collider_.Get()) collider->SetActive(!mine);
}

void Door::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    // The path is read as a Transform, but the object that carries it is what Destroyable()
    // returns.
    auto* t = core::ReadObjectField<engine::Transform>(fields, "destroyable", ctx, *this);
    destroyable_ = t ? &t->GetGameObject() : nullptr;
}

}  // namespace rumpus::gameplay::world
