/*
 * Joins the worn leg, the movement and a follow loop into one character. Walking to a target takes
 * two nested routines: the follow loop picks a point at intervals, and the movement walks a path
 * to it on a routine of its own, so stopping has to end both. The leg is swapped when the item
 * provider announces a change, and a collision hit ends the follow. Injection has to come before
 * ViewStarted, Init and any follow, which use the provider and the runner unchecked.
 */
#include "game/gameplay/character/movement/character.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/helpers/object_fields.h"
#include "ioc/injector.h"

namespace rumpus::gameplay::character {

void Character::Inject(ioc::Resolver& r) {
    legItems_ = r.Get<meta::ILegItemProvider>();
    routines_ = r.Get<engine::RoutineRunner>();
    statistic_ = r.Get<meta::IPlayerStatistic>();
    injector_ = &r.Container();
}

void Character::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    entity_ = core::ReadObjectField<Entity>(fields, "entity", ctx, *this);
    movement_ = core::ReadObjectField<CharacterMovement>(fields, "movement", ctx, *this);
    leg_ = core::ReadObjectField<CharacterLeg>(fields, "leg", ctx, *this);
    legParent_ = core::ReadObjectField<engine::Transform>(fields, "legParent", ctx, *this);
    handsParent_ = core::ReadObjectField<engine::Transform>(fields, "handsParent", ctx, *this);
    engine::ReadField(fields, "updateTimeForMovement", updateTimeForMovement);
}

void Character::ViewStarted() {
    // A part named in the fields wins; otherwise it is looked up on this same object.
    if (!entity_) entity_ = GetComponent<Entity>();
    if (!movement_) movement_ = GetComponent<CharacterMovement>();
    legChanged_ = legItems_->ItemChanged.AddListener([this](std::string id) { CreateLeg(id); });
    if (auto* entity = entity_.Get())
        hitConnection_ = entity->OnHit().AddListener([this](const HitInfo& hit) { OnEntityHit(hit); });
}

void Character::OnDestroy() {
    // The listeners capture a bare this, so both connections are dropped here, before the object
    // goes.
    legChanged_ = {};
    hitConnection_ = {};
    View::OnDestroy();
}

void Character::Init() {
    // Movement starts with moving forbidden and ignores every Move until this.
    if (auto* movement = movement_.Get()) movement->SetCanMove(true);
    if (auto* entity = entity_.Get()) entity->SetGroup(EntityGroup::Player);
    CreateLeg(legItems_->CurrentPartItemId());
}

void Character::CreateLeg(const std::string& legId) {
    engine::Transform* parent = legParent_.Get();
    if (auto* old = leg_.Get()) {
        // The new leg goes where the old one hung, even if that is not legParent_. Read before the
        // old leg is destroyed.
        parent = old->GetTransform().Parent();
        // Switched off first, so a kick sequence on the old leg can't fire while the object waits
        // to be destroyed.
        old->GetGameObject().SetActive(false);
        engine::GameObject::Destroy(old->GetGameObject());
    }
    // Cleared before the new leg is known to be good: if its template lacks the component, the
    // character has no leg, and Kick does nothing.
    leg_ = nullptr;
    auto& object = engine::TemplateLoader::Instantiate(legItems_->GetCustomPartPrefab(legId),
                                                       parent ? parent : &GetTransform());
    auto* leg = object.GetComponent<CharacterLeg>();
    if (!leg) {
        engine::Log::Error("The leg template of '{}' has no CharacterLeg on its root", legId);
        return;
    }
    leg_ = leg;
    // A leg made during play is injected here, not only when its first frame comes.
    if (injector_) injector_->InjectInto(*leg);
}

void Character::PlaceAt(const engine::Transform& point) {
    const glm::vec3 position = point.Position();
    if (auto* body = GetComponent<engine::physics::Rigidbody>()) {
        body->SetPosition(position);
        // Without this the body would carry its old speed into the new place.
        body->SetVelocity(glm::vec3(0.0f));
    }
    GetTransform().SetPosition(position);
}

glm::vec3 Character::ApproachPoint(const engine::Transform& target) const {
    // Without a leg both points fall on the target itself. With a target at the origin facing +z,
    // a distance of 2 and the character at z = 5, the squares are 9 and 49, so the front point is
    // taken.
    const float d = leg_ ? leg_->KickDistance() : 0.0f;
    const glm::vec3 at = target.Position();
    const glm::vec3 front = at + target.Forward() * d;
    const glm::vec3 back = at - target.Forward() * d;
    const glm::vec3 self = GetTransform().Position();
    auto sq = [&](const glm::vec3& p) { return glm::dot(p - self, p - self); };
    return sq(front) < sq(back) ? front : back;
}

void Character::MoveTo(const engine::Transform& target) { StartFollow(target, true); }

void Character::WalkInto(const engine::Transform& point) { StartFollow(point, false); }

void Character::StartFollow(const engine::Transform& target, bool standOff) {
    // At most one follow runs: the earlier one and its path walk end here.
    StopRoutine();
    follow_ = routines_->Start(
        Follow(engine::Ref<engine::Transform>(const_cast<engine::Transform*>(&target)), standOff),
        engine::Ref<engine::Object>(this), "Character follow");
}

engine::Routine Character::Follow(engine::Ref<engine::Transform> target, bool standOff) {
    for (;;) {
        auto* movement = movement_.Get();
        auto* t = target.Get();
        // The target is looked up again on each pass, since it may have been destroyed during the
        // wait.
        if (!t) {
            if (movement) {
                movement->StopRoutine();
                movement->Move(glm::vec3(0.0f));
            }
            follow_ = {};
            co_return;
        }
        // Movement drops a point whose path ends within 1 unit, so near the goal this call changes
        // nothing and the loop just keeps watching the target.
        if (movement) movement->MoveTo(standOff ? ApproachPoint(*t) : t->Position());
        co_await engine::WaitSeconds{updateTimeForMovement};
    }
}

bool Character::IsFollowing() const { return follow_ && routines_ && routines_->IsRunning(follow_); }

engine::tween::Tween Character::MoveTo(const glm::vec3& position, float multiplier) {
    const float speed = (movement_ ? movement_->MaxSpeed() : 0.0f) * multiplier;
    auto& root = GetTransform();
    // Written as a negated comparison so that NaN is caught too. The caller still gets a valid
    // tween, of zero length.
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        engine::Log::Warning("Character.MoveTo at speed {}: a move that would never arrive is skipped",
                             speed);
        return engine::tween::Move(root, root.Position(), 0.0);
    }
    // 20 units at a maximum speed of 10 and a multiplier of 2 take 1 second; easing changes the
    // pace along the way, not this total.
    const double duration = glm::length(position - root.Position()) / speed;
    return engine::tween::Move(root, position, duration).SetEase(engine::tween::Ease::InOutSine);
}

void Character::StopRoutine() {
    if (IsFollowing()) routines_->Stop(follow_);
    follow_ = {};
    // Ends the walk but not the last move request, which the body goes on following. A caller that
    // wants the character to stand also sends a zero Move.
    if (auto* movement = movement_.Get()) movement->StopRoutine();
}

void Character::Kick() {
    auto* leg = leg_.Get();
    if (!leg || !leg->CanKick()) return;
    leg->Kick();
    if (auto* hands = Hands()) hands->MoveOutWay(leg->KickTime());
}

bool Character::HasTargetToKick() const { return leg_ && leg_->HasTarget(); }

void Character::Stop() {
    RemoveHands();
    // This also forbids further moves; Init allows them again.
    if (auto* movement = movement_.Get()) movement->Stop();
    StopRoutine();
    if (auto* leg = leg_.Get()) leg->GetGameObject().SetActive(false);
}

void Character::OnEntityHit(const HitInfo& hit) {
    // Other damage types leave the follow running.
    if (hit.damageType != DamageType::Collision) return;
    StopRoutine();
    if (auto* movement = movement_.Get()) movement->Move(glm::vec3(0.0f));
}

}  // namespace rumpus::gameplay::character
