/*
 * Turns a holder's state changes into clips on its animator. Init hands over the player, and
 * PlayFromStart then restarts the clip it is given, or does nothing when player or clip is
 * missing. The ranged animator also tweens the gun's model towards the pose's point, taking clips
 * and points from a WeaponAnimations component. The melee one holds its own clips and hangs
 * collider switching on the attack's events in Start, which therefore has to follow Load.
 */
#include "game/gameplay/character/weapons/weapon_animators.h"

#include "engine/core/field_table.h"
#include "engine/model/model.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/weapons/melee_weapon.h"

namespace rumpus::gameplay::weapons {

namespace {
// A missing or non-string entry gives null, which the animators treat as no clip to play; only a
// written name reaches RequireClip.
std::shared_ptr<const engine::anim::AnimationClip> ReadClip(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_string()) return nullptr;
    return engine::model::RequireClip(it->get<std::string>());
}

void ReadAnimation(const nlohmann::json& fields, const char* key, WeaponAnimation& out,
                   engine::LoadContext& ctx, const engine::Component& self) {
    auto it = fields.find(key);
    // Leaves the struct's defaults: no clip, no point, no sync and a transition of 0.1.
    if (it == fields.end() || !it->is_object()) return;
    out.clip = ReadClip(*it, "clip");
    out.sync = it->value("sync", false);
    // A negative time is raised to zero: -0.5 becomes 0, while an absent one becomes 0.1.
    out.transition = std::max(it->value("transition", 0.1f), 0.0f);
    out.point = core::ReadObjectField<engine::Transform>(*it, "point", ctx, self);
}
}  // namespace

void WeaponAnimator::PlayFromStart(const std::shared_ptr<const engine::anim::AnimationClip>& clip) {
    auto* player = player_.Get();
    if (!player || !clip) return;
    player->Play(engine::anim::Transition::Of(clip, kFade, 1.0f, engine::anim::StartMode::Restart));
}

void WeaponAnimator::Stop() {
    if (auto* player = player_.Get()) player->StopAll();
}

void WeaponAnimations::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    model = core::ReadObjectField<engine::Transform>(fields, "model", ctx, *this);
    leftHand = core::ReadObjectField<engine::Transform>(fields, "leftHand", ctx, *this);
    rightHand = core::ReadObjectField<engine::Transform>(fields, "rightHand", ctx, *this);
    ReadAnimation(fields, "idle", idle, ctx, *this);
    ReadAnimation(fields, "walk", walk, ctx, *this);
    ReadAnimation(fields, "prepareToAttack", prepareToAttack, ctx, *this);
    ReadAnimation(fields, "attack", attack, ctx, *this);
}

void RangedWeaponAnimator::Init(engine::anim::Animator* player, character::IKAnimancer* ik) {
    // Runs before the early return, so a holder without IK still gets its player and can play
    // clips.
    WeaponAnimator::Init(player, ik);
    auto* animations = animations_.Get();
    if (!ik || !animations) return;
    ik->SetLeftHand(animations->leftHand.Get());
    ik->SetRightHand(animations->rightHand.Get());
}

void RangedWeaponAnimator::Play(const WeaponAnimation* animation) {
    if (!animation) return;
    PlayFromStart(animation->clip);
    ApplyPose(*animation);
}

void RangedWeaponAnimator::Walk(bool withAim) {
    auto* animations = animations_.Get();
    auto* player = player_.Get();
    if (!animations || !player) return;
    // Walk may be asked for again while its clip is current; restarting it then would hold the
    // body at the first frames.
    if (animations->walk.clip && player->CurrentClip() == animations->walk.clip.get()) return;
    PlayFromStart(animations->walk.clip);
    // Aiming keeps the walk clip on the body but takes the point and timing of prepareToAttack for
    // the gun.
    ApplyPose(withAim ? animations->prepareToAttack : animations->walk);
}

void RangedWeaponAnimator::ApplyPose(const WeaponAnimation& animation) {
    auto* animations = animations_.Get();
    auto* model = animations ? animations->model.Get() : nullptr;
    auto* point = animation.point.Get();
    if (!model || !point) return;
    // With sync and a clip of length 1.5 the move takes 1.5; without sync, or with no clip to
    // measure, it takes the transition time.
    const double duration = animation.sync && animation.clip ? animation.clip->length : animation.transition;
    // Ends the tweens of the previous pose, which would otherwise go on pulling the same model
    // towards the old point.
    engine::tween::Kill(engine::Ref<engine::Object>(model));
    engine::tween::MoveLocal(*model, point->LocalPosition(), duration);
    engine::tween::RotateLocal(*model, point->LocalRotation(), duration);
}

void RangedWeaponAnimator::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    animations_ = core::ReadObjectField<WeaponAnimations>(fields, "animations", ctx, *this);
}

void RangedWeaponAnimator::Awake() {
    if (!animations_) animations_ = GetComponent<WeaponAnimations>();
}

void MeleeWeaponAnimator::Start() {
    // A weapon template carries its animator beside the weapon it swings.
    if (!weapon_) weapon_ = GetComponent<MeleeWeapon>();
    // The events belong to this animator's copy: every attack plays them.
    if (weapon_) {
        // The lambda holds a Ref and looks it up when the event fires, so a swing that outlives
        // its weapon does nothing.
        attack.events.Add("AttackStart", [w = weapon_] {
            if (auto* m = w.Get()) m->EnableCollider();
        });
        attack.events.Add("AttackEnd", [w = weapon_] {
            if (auto* m = w.Get()) m->OnAttackEnd();
        });
    }
}

void MeleeWeaponAnimator::Attack() {
    auto* player = player_.Get();
    if (!player || !attack.clip) return;
    // Works on a copy, so the fade and start mode are forced for this play while the loaded attack
    // keeps its own; the events added in Start come along.
    engine::anim::Transition t = attack;
    t.fade = kFade;
    t.start = engine::anim::StartMode::Restart;
    player->Play(t);
}

void MeleeWeaponAnimator::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    weapon_ = core::ReadObjectField<MeleeWeapon>(fields, "weapon", ctx, *this);
    if (!weapon_) weapon_ = GetComponent<MeleeWeapon>();
    idle = ReadClip(fields, "idle");
    walk = ReadClip(fields, "walk");
    prepareToAttack = ReadClip(fields, "prepareToAttack");
    // Replaces the whole transition, events included, so running it after Start would lose the
    // collider switching.
    if (auto it = fields.find("attack"); it != fields.end()) attack = engine::anim::Transition::FromJson(*it);
}

}  // namespace rumpus::gameplay::weapons
