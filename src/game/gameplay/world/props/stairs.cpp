#include "game/gameplay/world/props/stairs.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/world/level/rumpus_level.h"

namespace rumpus::gameplay::world::props {

void Stairs::Inject(ioc::Resolver& r) {
    levelView_ = r.Get<ILevelViewProvider>();
    input_ = r.Get<input::IInputProvider>();
    levelEnded_ = r.Get<levels::LevelEnded>();
    if (r.IsBound<IStepFocus>()) focus_ = r.Get<IStepFocus>();
    routines_ = r.Get<engine::RoutineRunner>();
}

void Stairs::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    static const engine::FieldTable<Stairs> table{{"speedMultiplier", &Stairs::speedMultiplier},
                                                  {"blendWaitCap", &Stairs::blendWaitCap}};
    table.Read(fields, *this);
    enterSource_ = core::ReadObjectField<core::TriggerSource>(fields, "enterSource", ctx, *this);
    source_ = core::ReadObjectField<core::TriggerSource>(fields, "source", ctx, *this);
    pointParent_ = core::ReadObjectField<engine::Transform>(fields, "pointParent", ctx, *this);
    if (auto* end = core::ReadObjectField<engine::Transform>(fields, "endCollider", ctx, *this))
        endCollider_ = &end->GetGameObject();
    points_.clear();
    if (auto it = fields.find("points"); it != fields.end() && it->is_array())
        for (const auto& path : *it) {
            const nlohmann::json one{{"point", path}};
            if (auto* point = core::ReadObjectField<engine::Transform>(one, "point", ctx, *this))
                points_.emplace_back(point);
        }
}

glm::vec3 Stairs::StepTarget(const glm::vec3& point, const glm::vec3& from) {
    return {point.x + (from.x - point.x) * 0.1f, point.y, point.z + (from.z - point.z) * 0.1f};
}

void Stairs::ViewStarted() {
    if (auto* s = enterSource_.Get()) s->OnEnter = [this](engine::physics::Collider&) { OnStartEnter(); };
    if (auto* s = source_.Get()) s->OnEnter = [this](engine::physics::Collider&) { OnEnter(); };
    if (auto* end = endCollider_.Get()) end->SetActive(false);
    if (auto* parent = pointParent_.Get(); parent && points_.empty())
        for (size_t i = 0; i < parent->ChildCount(); ++i) points_.emplace_back(parent->GetChild(i));
    if (points_.empty()) engine::Log::Error("Stairs '{}' have no step points", GetGameObject().Name());
    // A death on the stairs ends the level mid-climb: the camera focus outlives the area and must
    // not keep the stairs' blend speed for the levels after.
    ended_ = levelEnded_->AddListener([this] {
        if (phase_ != Phase::Climbing) return;
        routines_->StopAllOf(engine::Ref<engine::Object>(this));
        blendEnd_ = {};
        RestoreBlendSpeed();
    });
}

void Stairs::OnDestroy() {
    RestoreBlendSpeed();
    if (auto* s = enterSource_.Get()) s->OnEnter = nullptr;
    if (auto* s = source_.Get()) s->OnEnter = nullptr;
    View::OnDestroy();
}

character::Character* Stairs::Walker() const {
    auto* level = levelView_->Level();
    return level ? level->Character() : nullptr;
}

void Stairs::OnStartEnter() {
    if (phase_ != Phase::Armed) return;
    auto* c = Walker();
    auto* s = source_.Get();
    if (!c || !s) return;
    phase_ = Phase::WalkingToStart;
    // Into the start trigger: a ranged leg's stand-off would stop the character at the foot.
    c->WalkInto(s->GetTransform());
}

void Stairs::OnEnter() {
    if (phase_ == Phase::Climbing || phase_ == Phase::Done) return;
    auto* c = Walker();
    if (!c || points_.empty()) return;
    phase_ = Phase::Climbing;
    c->StopRoutine();
    input_->Disable();
    if (focus_) {
        savedBlendSpeed_ = focus_->BlendSpeed();
        focus_->SetBlendSpeed(*savedBlendSpeed_ * speedMultiplier);
    }
    routines_->Start(Climb(), engine::Ref<engine::Object>(this), "Stairs climb");
}

engine::Routine Stairs::Climb() {
    for (size_t i = 0; i < points_.size(); ++i) {
        auto* point = points_[i].Get();
        if (!point) continue;
        if (focus_) {
            if (i > 0 && points_[i - 1]) focus_->Release(*points_[i - 1]);
            // A newer focus change can kill the blend before it ends, and then no end comes:
            // the step goes on after a short real-time wait instead.
            blended_ = false;
            blendEnd_ = focus_->OnBlendEnd().AddListener([this] { blended_ = true; });
            focus_->Focus(*point);
            const double deadline = engine::Time::UnscaledTime() + blendWaitCap;
            co_await engine::WaitUntil(
                [this, deadline] { return blended_ || engine::Time::UnscaledTime() >= deadline; });
            blendEnd_ = {};
        }
        auto* c = Walker();
        if (!c || !points_[i]) co_return;
        auto walk =
            c->MoveTo(StepTarget(points_[i]->Position(), c->GetTransform().Position()), speedMultiplier);
        co_await engine::WaitUntil([walk] { return !walk.IsActive(); });
    }
    Finish();
}

void Stairs::Finish() {
    if (focus_ && !points_.empty() && points_.back()) focus_->Release(*points_.back());
    if (auto* end = endCollider_.Get()) end->SetActive(true);
    input_->Enable();
    RestoreBlendSpeed();
    phase_ = Phase::Done;
    // The climb took the character off its rails; without this it would stand at the top.
    if (auto* level = levelView_->Level()) level->MoveCharacterToNextPoint();
}

// Put back as it was rather than divided again, which a rounding or a death mid-climb would spoil.
void Stairs::RestoreBlendSpeed() {
    if (!savedBlendSpeed_ || !focus_) return;
    focus_->SetBlendSpeed(*savedBlendSpeed_);
    savedBlendSpeed_.reset();
}

}  // namespace rumpus::gameplay::world::props
