/*
 * Chooses what the camera looks at and feeds it to a target group as two weighted entries. Update
 * hands the frame time to Tick, which first advances a running blend, then lets Best pick among
 * the registered points and FocusOn decide whether the pick may take over. Entry 0 holds the focus
 * being blended in, entry 1 the default target being blended out, and ApplyGroup carries both to
 * the camera. The level signals, subscribed once the view is bound, reset this state at the start
 * of a level and stop the choosing at its end.
 */
#include "game/gameplay/world/level/poi_scope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/world/level/rumpus_level.h"

namespace rumpus::gameplay::world {
namespace {

constexpr float kAheadDistance = 10.0f;

// Lower priority first; a priority that is not a number loses to every other.
bool Before(float a, float b) {
    // The order of the tests keeps the comparison strict: NaN against 5 gives false, 5 against NaN
    // gives true, and of two NaN neither goes first, so the earlier one stays best.
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

}  // namespace

void PoiScope::Inject(ioc::Resolver& r) {
    InjectableView<PoiScope>::Inject(r);
    levelView_ = r.Get<ILevelViewProvider>();
    levelStarted_ = r.Get<levels::LevelStarted>();
    levelEnded_ = r.Get<levels::LevelEnded>();
    cameras_ = core::LazyInject<cameras::GameCamerasController>(r);
}

void PoiScope::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    group_ = core::ReadObjectField<engine::camera::TargetGroup>(fields, "group", ctx, *this);
    defaultTarget_ = core::ReadObjectField<engine::Transform>(fields, "defaultTarget", ctx, *this);
    engine::ReadField(fields, "blendSpeed", blendSpeed);
    engine::ReadField(fields, "blendDelay", blendDelay);
    // Negated so that NaN is refused as well; a speed of 0 would never finish a blend.
    if (!(blendSpeed > 0.0f)) throw engine::FieldError("blendSpeed must be above 0");
}

void PoiScope::OnViewBound() {
    startedConnection_ = levelStarted_->AddListener([this] { LevelStarted(); });
    endedConnection_ = levelEnded_->AddListener([this] { LevelEnded(); });
}

void PoiScope::OnDestroy() {
    startedConnection_ = {};
    endedConnection_ = {};
    InjectableView<PoiScope>::OnDestroy();
}

void PoiScope::Registrate(Poi& poi) {
    for (const auto& p : registered_)
        if (p.Get() == &poi) return;
    registered_.emplace_back(&poi);
}

void PoiScope::Unregistrate(Poi& poi) {
    std::erase_if(registered_, [&](const engine::Ref<Poi>& p) { return p.Get() == &poi; });
}

std::vector<Poi*> PoiScope::Registered() const {
    std::vector<Poi*> out;
    for (const auto& p : registered_)
        if (auto* poi = p.Get()) out.push_back(poi);
    return out;
}

void PoiScope::LevelStarted() {
    registered_.clear();
    current_ = nullptr;
    auto* level = levelView_->Level();
    auto* character = level ? level->Character() : nullptr;
    // At the start the character's own forward is used; later focus changes use the camera's.
    if (character) MoveDefaultTarget(character->GetTransform().Forward());
    entries_[0] = {defaultTarget_, 1.0f};
    entries_[1] = {nullptr, 0.0f};
    blending_ = false;
    ApplyGroup();
    timer_ = 0.0f;
    running_ = true;
    // The first Tick after the start only clears this flag, so the choosing and the hold timer
    // begin with the second.
    skipFrame_ = true;
}

void PoiScope::LevelEnded() {
    running_ = false;
    // The level's points die with its area; holding them into the next level would let a stale
    // point win the first focus there.
    registered_.clear();
}

void PoiScope::Update() { Tick(static_cast<float>(engine::Time::DeltaTime())); }

void PoiScope::Tick(float deltaTime) {
    // Runs before the running_ test, so a blend under way still finishes after the level has
    // ended.
    Blend(deltaTime);
    if (!running_) return;
    if (skipFrame_) {
        skipFrame_ = false;
        return;
    }
    timer_ += deltaTime;
    if (auto* best = Best()) FocusOn(*best);
}

Poi* PoiScope::Best() {
    // Dead handles go first, because the loop below dereferences each one. On equal priorities the
    // point registered earlier stays best.
    std::erase_if(registered_, [](const engine::Ref<Poi>& p) { return !p; });
    Poi* best = nullptr;
    for (const auto& p : registered_)
        if (!best || Before(p->Priority(), best->Priority())) best = p.Get();
    return best;
}

void PoiScope::FocusOn(Poi& poi) {
    // Transforms are compared, not points, so two points with the same target count as one focus.
    // The reset makes the timer count from the last frame in which the focus was still the best
    // choice.
    if (&poi.Focus() == entries_[0].target.Get()) {
        timer_ = 0.0f;
        return;
    }
    // With a blendDelay of 0.2 and a multiplier of 2, the change waits until the timer reaches 0.4
    // seconds.
    if (timer_ < blendDelay * poi.DelayMultiplier()) return;
    timer_ = 0.0f;
    current_ = &poi;
    // Listeners run while the entries still hold the old focus, though Current() already gives the
    // new point.
    onPoiChanged_.Raise("PoiScope.OnPoiChanged", poi);
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    try {
        if (auto* camera = cameras_.Value().CurrentCamera()) forward = camera->GetTransform().Forward();
    } catch (const std::exception& e) {
        engine::Log::Warning("The focus moves without a game camera: {}", e.what());
    }
    MoveDefaultTarget(forward);
    entries_[1] = {defaultTarget_, 1.0f};
    entries_[0] = {engine::Ref<engine::Transform>(&poi.Focus()), 0.0f};
    blending_ = true;
    ApplyGroup();
}

void PoiScope::MoveDefaultTarget(const glm::vec3& forward) {
    auto* target = defaultTarget_.Get();
    auto* level = levelView_->Level();
    auto* character = level ? level->Character() : nullptr;
    if (!target || !character) return;
    target->SetPosition(character->GetTransform().Position() + forward * kAheadDistance);
}

void PoiScope::Blend(float deltaTime) {
    if (!blending_) return;
    const float step = blendSpeed * deltaTime;
    // At speed 1 and frames of 0.25 seconds the weights go 0/1, 0.25/0.75 and so on to 1/0 in four
    // frames. The clamps stop an overshoot on a long frame.
    entries_[0].weight = std::min(1.0f, entries_[0].weight + step);
    entries_[1].weight = std::max(0.0f, entries_[1].weight - step);
    ApplyGroup();
    if (entries_[0].weight >= 1.0f && entries_[1].weight <= 0.0f) {
        blending_ = false;
        onBlendEnd_.Dispatch();
    }
}

void PoiScope::ApplyGroup() {
    auto* group = group_.Get();
    if (!group) return;
    // The members are gathered first, so that none is removed while the list is being walked.
    std::vector<engine::Transform*> old;
    for (const auto& m : group->Members())
        if (auto* t = m.target.Get()) old.push_back(t);
    for (auto* t : old) group->RemoveMember(*t);
    for (const auto& e : entries_)
        if (auto* t = e.target.Get()) group->SetMember(*t, e.weight);
}

}  // namespace rumpus::gameplay::world
