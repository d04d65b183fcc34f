/*
 * Lets hits move a loose body without any health or death. Start looks up the body once, and
 * TakeHit frees it and leaves the push to PushBody.
 */
#include "game/gameplay/character/hits/pushable.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/gameplay/character/hits/hit_push.h"

namespace rumpus::gameplay::character {

void Pushable::Start() {
    rb = GetComponent<engine::physics::Rigidbody>();
    if (!rb) engine::Log::Warning("Pushable on '{}' has no Rigidbody beside it", GetGameObject().Name());
}

void Pushable::TakeHit(const HitInfo& hit) {
    if (!CanTakeHit(hit)) return;
    engine::physics::Rigidbody* body = rb.Get();
    // A kinematic body does not respond to forces, so this must come before the push. A missing
    // body still goes on to PushBody, which logs it.
    if (body) body->SetKinematic(false);
    PushBody(body, hit, GetGameObject().Name());
}

void Pushable::Load(const nlohmann::json& fields, engine::LoadContext&) {
    if (auto it = fields.find("immune"); it != fields.end()) immune = DamageTypeFromJson(*it);
}

}  // namespace rumpus::gameplay::character
