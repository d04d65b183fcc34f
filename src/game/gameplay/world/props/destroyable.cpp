#include "game/gameplay/world/props/destroyable.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/helpers/object_fields.h"

namespace rumpus::gameplay::world::props {

void Destroyable::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    rb = core::ReadObjectField<engine::physics::Rigidbody>(fields, "rb", ctx, *this);
    collider = core::ReadObjectField<engine::physics::Collider>(fields, "collider", ctx, *this);
    entity = core::ReadObjectField<character::Entity>(fields, "entity", ctx, *this);
    pushable = core::ReadObjectField<character::Pushable>(fields, "pushable", ctx, *this);
    // Left out, each is the one on the object itself: the common case of a door of one piece.
    if (!fields.contains("rb")) rb = GetComponent<engine::physics::Rigidbody>();
    if (!fields.contains("collider")) collider = GetComponent<engine::physics::Collider>();
    if (!fields.contains("entity")) entity = GetComponent<character::Entity>();
    if (!fields.contains("pushable")) pushable = GetComponent<character::Pushable>();
}

void Destroyable::Start() {
    if (auto* e = entity.Get()) {
        hit_ = e->OnHit().AddListener([this](const character::HitInfo&) { OnHit(); });
        death_ = e->OnDeath().AddListener([this](const character::HitInfo&) { OnDeath(); });
    }
}

// The kick that breaks a door must carry on through it to whatever stands behind.
void Destroyable::OnHit() {
    if (auto* c = collider.Get()) c->SetEnabled(false);
    hitFrame_ = engine::Time::FrameCount();
    reenable_ = true;
}

void Destroyable::Update() {
    if (!reenable_ || engine::Time::FrameCount() <= hitFrame_) return;
    reenable_ = false;
    // A broken door that came back solid a frame after its last hit would block the way on.
    auto* e = entity.Get();
    if (e && e->IsDead()) return;
    if (auto* c = collider.Get()) c->SetEnabled(true);
}

void Destroyable::OnDeath() {
    if (auto* p = pushable.Get()) engine::GameObject::Destroy(*p);
    if (auto* c = collider.Get()) c->SetEnabled(false);
    if (auto* body = rb.Get()) {
        body->SetKinematic(true);
        body->SetVelocity(glm::vec3(0));
    }
}

}  // namespace rumpus::gameplay::world::props
