#include "game/gameplay/world/enemies/animation/animator_components.h"

#include <algorithm>

#include "engine/core/json_fields.h"
#include "game/gameplay/character/weapons/weapon.h"
#include "game/gameplay/world/enemies/animation/enemy_animator.h"

namespace rumpus::gameplay::world::enemies {
namespace {

using engine::anim::Transition;

// The transition at `key`, none when absent. A clip that never advances or a named event the
// clip lacks would leave a callback that never comes: both are refused here.
std::optional<Transition> ReadTransition(const nlohmann::json& fields, const char* key,
                                         const char* event = nullptr) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        if (event) throw engine::FieldError(std::string("\"") + key + "\" is required");
        return std::nullopt;
    }
    Transition t;
    try {
        t = Transition::FromJson(*it);
    } catch (const std::runtime_error& e) {
        throw engine::FieldError(std::string("\"") + key + "\": " + e.what());
    }
    if (t.speed == 0.0f) throw engine::FieldError(std::string("\"") + key + "\": the clip speed is 0");
    if (event) {
        const auto& events = t.events.Events();
        const bool found =
            std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == event; });
        if (!found)
            throw engine::FieldError(std::string("\"") + key + "\": the clip has no \"" + event + "\" event");
    }
    return t;
}

// Plays `transition` anew with `callback` on this play's events only: the authored events stay as
// they are, so every play starts with fresh callbacks. A move played while the last one still
// holds its final pose must start over rather than go on: it would never reach its events again.
void PlayWith(EnemyAnimator* animator, const std::optional<Transition>& transition, const char* event,
              std::function<void()> callback, std::function<void()> endCallback) {
    if (!animator || !transition) return;
    Transition play = *transition;
    if (play.start == engine::anim::StartMode::Continue) play.start = engine::anim::StartMode::Restart;
    auto state = animator->PlayClip(play);
    auto* events = state.Events();
    if (!events) return;
    if (callback) events->Add(event, std::move(callback));
    if (endCallback) events->AddEnd(std::move(endCallback));
}

}  // namespace

void EnemyAnimatorComponent::Play(const std::optional<Transition>& transition) const {
    if (animator_ && transition) animator_->PlayClip(*transition);
}

void KickAnimatorComponent::Kick(Callback kickCallback, Callback endCallback) {
    PlayWith(Animator(), kick_, "Kick", std::move(kickCallback), std::move(endCallback));
}

void KickAnimatorComponent::Load(const nlohmann::json& fields, engine::LoadContext&) {
    idle_ = ReadTransition(fields, "idle");
    walk_ = ReadTransition(fields, "walk");
    kick_ = ReadTransition(fields, "kick", "Kick");
}

void ThrowAnimatorComponent::Throw(Callback throwCallback) {
    PlayWith(Animator(), throw_, "Throw", std::move(throwCallback), {});
}

void ThrowAnimatorComponent::Load(const nlohmann::json& fields, engine::LoadContext&) {
    idle_ = ReadTransition(fields, "idle");
    walk_ = ReadTransition(fields, "walk");
    throw_ = ReadTransition(fields, "throwAnimation", "Throw");
}

void HideAnimator::Load(const nlohmann::json& fields, engine::LoadContext&) {
    idle_ = ReadTransition(fields, "idle");
    walk_ = ReadTransition(fields, "walk");
}

void WeaponAnimatorComponent::Init(EnemyAnimator& animator, weapons::Weapon& weapon) {
    EnemyAnimatorComponent::Init(animator);
    weapon_ = &weapon;
}

void WeaponAnimatorComponent::Load(const nlohmann::json& fields, engine::LoadContext&) {
    idle_ = ReadTransition(fields, "idle");
    walk_ = ReadTransition(fields, "walk");
    aim_ = ReadTransition(fields, "aim");
    prepare_ = ReadTransition(fields, "prepare");
    attack_ = ReadTransition(fields, "attack");
}

}  // namespace rumpus::gameplay::world::enemies
