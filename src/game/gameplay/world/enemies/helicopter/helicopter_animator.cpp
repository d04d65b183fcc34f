/*
 * Animates a helicopter with tweens and one optional death clip: gun barrels spin while it fires,
 * the model pitches for a bend, and the whole body sinks at death. Load resolves the parts, and
 * Start records the resting pitch that Bend and Unbend work from. HelicopterProcessor connects
 * this to the entity's death: it calls Death and hides the body when the callback comes.
 */
#include "game/gameplay/world/enemies/helicopter/helicopter_animator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/weapons/weapon.h"

namespace rumpus::gameplay::world::enemies {
namespace {

// Load requires each of these events in the death clip, and Death attaches OnExplosion to each, so
// a name added here must also exist in the clip.
constexpr const char* kExplosions[] = {"Explosion1", "Explosion2", "Explosion3", "Explosion4"};
constexpr float kSinkDepth = 30.0f;

// The part of a gun that spins: the second child of the weapon's first child.
engine::Transform* Barrel(WeaponComponent* gun) {
    auto* weapon = gun ? gun->GetWeapon() : nullptr;
    // A gun without a weapon, or with too few children, gives nullptr and Fire skips it.
    if (!weapon || weapon->GetTransform().ChildCount() < 1) return nullptr;
    auto* body = weapon->GetTransform().GetChild(0);
    return body->ChildCount() > 1 ? body->GetChild(1) : nullptr;
}

float PitchDegrees(const engine::Transform& t) { return glm::degrees(glm::eulerAngles(t.Rotation()).x); }

}  // namespace

void HelicopterAnimatorComponent::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    static const engine::FieldTable<HelicopterAnimatorComponent> table{
        {"gunRotationTime", &HelicopterAnimatorComponent::gunRotationTime},
        {"angle", &HelicopterAnimatorComponent::angle},
        {"rotationTime", &HelicopterAnimatorComponent::rotationTime}};
    table.Read(fields, *this);
    if (!(gunRotationTime > 0.0f) || !(rotationTime > 0.0f))
        throw engine::FieldError("gunRotationTime and rotationTime must be above 0");
    player_ = core::ReadObjectField<engine::anim::Animator>(fields, "player", ctx, *this);
    fx_ = core::ReadObjectField<engine::render::ParticleSystem>(fields, "fx", ctx, *this);
    gun1_ = core::ReadObjectField<WeaponComponent>(fields, "gun1", ctx, *this);
    gun2_ = core::ReadObjectField<WeaponComponent>(fields, "gun2", ctx, *this);
    model_ = core::ReadObjectField<engine::Transform>(fields, "model", ctx, *this);
    if (!model_) throw engine::FieldError("\"model\" is required");
    if (auto it = fields.find("death"); it != fields.end()) {
        death_ = engine::anim::Transition::FromJson(*it);
        if (death_->speed == 0.0f) throw engine::FieldError("\"death\": the clip speed is 0");
        // Checked at load so that a clip missing an event fails here and not silently in the
        // middle of a death.
        for (const char* name : kExplosions) {
            const auto& events = death_->events.Events();
            if (std::none_of(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }))
                throw engine::FieldError(std::string("\"death\": the clip has no \"") + name + "\" event");
        }
    }
}

// The resting pitch is taken once, before any bend, so later turns do not build on one another.
void HelicopterAnimatorComponent::Start() {
    if (!player_) player_ = GetComponentInChildren<engine::anim::Animator>(true);
    startRotation_ = PitchDegrees(*model_);
}

void HelicopterAnimatorComponent::Fire() {
    // Clears the running spins first, so calling Fire twice does not stack two tweens on one
    // barrel.
    StopFiring();
    for (auto* gun : {gun1_.Get(), gun2_.Get()}) {
        auto* barrel = Barrel(gun);
        if (!barrel) continue;
        // Each loop adds another 180 degrees to where the last one ended, giving 180, 360, 540
        // without a jump back. Linear easing keeps the speed even across loops: a gunRotationTime
        // of 0.5 makes one full turn a second. The loop count of -1 never ends, so StopFiring has
        // to kill it.
        spins_.push_back(engine::tween::RotateLocalEuler(*barrel, {180.0f, 0.0f, 0.0f}, gunRotationTime)
                             .SetRelative()
                             .SetEase(engine::tween::Ease::Linear)
                             .SetLoops(-1, engine::tween::LoopType::Incremental));
    }
}

void HelicopterAnimatorComponent::StopFiring() {
    for (auto& spin : spins_)
        if (spin.IsActive()) spin.Kill();
    spins_.clear();
}

// Replaces a turn still under way, so two tweens never pull at the model together. Only the pitch
// changes; the current yaw and roll are passed back as they are.
void HelicopterAnimatorComponent::TurnModel(float degrees, std::function<void()> onEnd) {
    if (bend_.IsActive()) bend_.Kill();
    const glm::vec3 euler = glm::degrees(glm::eulerAngles(model_->LocalRotation()));
    bend_ = engine::tween::RotateLocalEuler(*model_, {degrees, euler.y, euler.z}, rotationTime);
    if (onEnd) bend_.OnComplete(std::move(onEnd));
}

// The goal is absolute: from a resting pitch of 5 and an angle of 15 it is 20, however often this
// is called.
void HelicopterAnimatorComponent::Bend(std::function<void()> onEnd) {
    TurnModel(startRotation_ + angle, std::move(onEnd));
}

void HelicopterAnimatorComponent::Unbend() { TurnModel(startRotation_, {}); }

// The action is handed to one of three places: the end of the clip, the end of the sink when no
// clip events take it, or an immediate call when there is no parent to sink either.
void HelicopterAnimatorComponent::Death(std::function<void()> action) {
    // The barrel spins have no end and would go on turning on the wreck.
    StopFiring();
    // The sinking time when no clip plays; otherwise the clip's duration replaces it, so fall and
    // animation end together.
    double duration = 1.0;
    if (auto* player = player_.Get(); player && death_ && death_->clip) {
        auto state = player->Play(*death_);
        if (auto* events = state.Events()) {
            if (action) events->AddEnd(action);
            engine::Ref<HelicopterAnimatorComponent> self(this);
            for (const char* name : kExplosions)
                events->Add(name, [self] {
                    if (self) self->OnExplosion();
                });
            // Emptied so that the sink below does not run the action a second time.
            action = {};
        }
        duration = state.Duration();
    }
    // The parent is moved, carrying this object with it: from a height of 12 it ends at -18.
    if (auto* parent = GetTransform().Parent()) {
        auto sink = engine::tween::MoveAxis(*parent, engine::tween::Axis::Y,
                                            parent->Position().y - kSinkDepth, duration)
                        .SetEase(engine::tween::Ease::InOutSine);
        // Without a crash clip the action comes when the body has sunk.
        if (action) sink.OnComplete(std::move(action));
    } else if (action) {
        action();
    }
}

void HelicopterAnimatorComponent::OnExplosion() {
    if (auto* fx = fx_.Get()) fx->Play();
}

void HelicopterProcessor::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    DeathProcessor::Load(fields, ctx);
    animator_ = core::ReadObjectField<HelicopterAnimatorComponent>(fields, "animator", ctx, *this);
    // Process uses the animator without a check, so a missing one must be refused here.
    if (!animator_) throw engine::FieldError("\"animator\" must name the helicopter's animator");
}

void HelicopterProcessor::Process(character::Entity& entity, const character::HitInfo&) {
    // The callback runs well after Process has returned, so it holds a Ref and checks that the
    // body still exists.
    engine::Ref<engine::GameObject> body(&entity.GetGameObject());
    animator_->Death([body] {
        if (body) body->SetActive(false);
    });
}

}  // namespace rumpus::gameplay::world::enemies
