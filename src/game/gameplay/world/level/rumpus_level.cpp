#include "game/gameplay/world/level/rumpus_level.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/components/collider_component.h"
#include "game/core/helpers/object_fields.h"

namespace rumpus::gameplay::world {

void RumpusLevel::Inject(ioc::Resolver& r) {
    levelCompleting_ = r.Get<levels::LevelCompleting>();
    levelFailing_ = r.Get<levels::LevelFailing>();
    inputProvider_ = r.Get<input::IInputProvider>();
}

void RumpusLevel::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    character_ = core::ReadObjectField<character::Character>(fields, "character", ctx, *this);
    startPoint_ = core::ReadObjectField<engine::Transform>(fields, "startPoint", ctx, *this);
    levelEndTrigger_ = core::ReadObjectField<core::TriggerSource>(fields, "levelEndTrigger", ctx, *this);
}

engine::Transform* RumpusLevel::EndPoint() const {
    auto* trigger = levelEndTrigger_.Get();
    return trigger ? &trigger->GetTransform() : nullptr;
}

void RumpusLevel::Prepare() {
    auto* c = character_.Get();
    if (!c) {
        engine::Log::Error("RumpusLevel on '{}' has no character", GetGameObject().Name());
        return;
    }
    ended_ = false;
    c->Init();
    RemoveEvents();
    if (auto* entity = c->GetEntity())
        death_ = entity->OnDeath().AddListener([this](const character::HitInfo& hit) { OnDeath(hit); });
    if (auto* trigger = levelEndTrigger_.Get())
        trigger->OnEnter = [this](engine::physics::Collider& other) { EndTriggerEntered(other); };
    PlaceCharacter();
}

void RumpusLevel::PlaceCharacter() {
    auto* c = character_.Get();
    auto* start = startPoint_.Get();
    if (!c || !start) return;
    c->PlaceAt(*start);
    const glm::quat facing = start->Rotation();
    c->GetTransform().SetRotation(facing);
    if (auto* body = c->GetComponent<engine::physics::Rigidbody>()) body->SetRotation(facing);
}

void RumpusLevel::MoveCharacterToNextPoint() {
    auto* c = character_.Get();
    auto* end = EndPoint();
    if (!c || !end || ended_) return;
    c->MoveTo(*end);
}

void RumpusLevel::EndTriggerEntered(engine::physics::Collider& other) {
    auto* c = character_.Get();
    if (!c || ended_) return;
    if (&other.GetTransform() == &c->GetTransform() || other.GetTransform().IsChildOf(c->GetTransform()))
        Complete();
}

void RumpusLevel::RemoveEvents() {
    death_ = {};
    if (auto* trigger = levelEndTrigger_.Get()) trigger->OnEnter = nullptr;
}

void RumpusLevel::Complete() {
    if (ended_) return;
    ended_ = true;
    RemoveEvents();
    inputProvider_->Disable();
    if (auto* c = character_.Get()) c->Stop();
    // The closing walk into the end lift comes with the lifts; until then the level ends here.
    levelCompleting_->Dispatch();
}

void RumpusLevel::OnDeath(const character::HitInfo&) {
    if (ended_) return;
    ended_ = true;
    RemoveEvents();
    if (auto* c = character_.Get()) c->Stop();
    inputProvider_->Disable();
    levelFailing_->Dispatch();
}

}  // namespace rumpus::gameplay::world
