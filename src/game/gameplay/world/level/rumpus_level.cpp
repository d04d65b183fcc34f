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
    startElevator_ = core::ReadObjectField<engine::Transform>(fields, "startElevator", ctx, *this);
    endElevator_ = core::ReadObjectField<engine::Transform>(fields, "endElevator", ctx, *this);
    levelEndAnimation_ = core::ReadObjectField<engine::Transform>(fields, "levelEndAnimation", ctx, *this);
}

engine::Transform* RumpusLevel::StartPoint() const {
    if (auto* lift = StartElevator(); lift && lift->TargetPoint()) return lift->TargetPoint();
    return startPoint_.Get();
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
    completingElsewhere_ = levelCompleting_->AddListener([this] { EndedElsewhere(); });
    failingElsewhere_ = levelFailing_->AddListener([this] { EndedElsewhere(); });
    PlaceCharacter();
}

void RumpusLevel::PlaceCharacter() {
    if (auto* lift = StartElevator()) lift->CloseImmediately();
    if (auto* lift = EndElevator()) lift->OpenImmediately();
    auto* c = character_.Get();
    auto* start = StartPoint();
    if (!c || !start) return;
    c->PlaceAt(*start);
    const glm::quat facing = StartElevator() ? startElevator_->Rotation() : start->Rotation();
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

void RumpusLevel::EndedElsewhere() {
    if (ended_) return;
    ended_ = true;
    RemoveEvents();
    if (auto* c = character_.Get()) c->Stop();
}

void RumpusLevel::RemoveEvents() {
    death_ = {};
    completingElsewhere_ = {};
    failingElsewhere_ = {};
    if (auto* trigger = levelEndTrigger_.Get()) trigger->OnEnter = nullptr;
}

void RumpusLevel::Complete() {
    if (ended_) return;
    ended_ = true;
    RemoveEvents();
    inputProvider_->Disable();
    auto* c = character_.Get();
    if (c) c->Stop();
    auto* lift = EndElevator();
    auto* animation = Find<props::ILevelEndAnimation>(levelEndAnimation_);
    if (c && lift && animation) {
        animation->StartEndSequence(*c, *lift, [completing = levelCompleting_] { completing->Dispatch(); });
        return;
    }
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
