/*
 * Plays attack and throw clips on two masked layers of an animator and times the moment a thrown
 * object leaves the hand. Attack and Throw both go through PlayLayer, which does nothing when the
 * animator or the clip is missing. Throw is a coroutine that splits the clip's length into a wait
 * before the release and a wait after it, so it must cope with its own object vanishing in
 * between.
 */
#include "game/gameplay/character/hands/character_animator.h"

#include <algorithm>

#include "engine/anim/transition.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/model/model.h"
#include "game/gameplay/character/hands/throwable.h"

namespace rumpus::gameplay::hands {

namespace {
// A key that is absent or not a string gives null, which PlayLayer later takes as nothing to play.
std::shared_ptr<const engine::anim::AnimationClip> ReadClip(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_string()) return nullptr;
    return engine::model::RequireClip(it->get<std::string>());
}
std::shared_ptr<const engine::anim::AvatarMask> ReadMask(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_string()) return nullptr;
    return engine::anim::AvatarMask::Load(it->get<std::string>());
}
}  // namespace

void CharacterAnimator::Awake() {
    player_ = GetComponent<engine::anim::Animator>();
    // The animator may sit on this object or below it; one on this object wins.
    if (!player_) player_ = GetGameObject().GetComponentInChildren<engine::anim::Animator>();
}

void CharacterAnimator::PlayLayer(int layer, const std::shared_ptr<const engine::anim::AvatarMask>& mask,
                                  const std::shared_ptr<const engine::anim::AnimationClip>& clip,
                                  float speed) {
    auto* player = player_.Get();
    // Leaves before the mask and weight are touched, so a missing clip keeps the layer as it was.
    if (!player || !clip) return;
    player->SetLayerMask(layer, mask);
    player->SetLayerWeight(layer, 1.0f);
    player->Play(engine::anim::Transition::Of(clip, kFade, speed, engine::anim::StartMode::Restart), layer);
}

void CharacterAnimator::Attack() {
    PlayLayer(kWeaponLayer, weaponMask, weapon, attackSpeed);
    PlayLayer(kHandsLayer, handsMask, hands, attackSpeed);
}

// Without a throw clip the length is 0, so both waits in Throw shrink to nothing and the release
// still happens.
double CharacterAnimator::ClipLength() const {
    return throwAnim ? static_cast<double>(throwAnim->length) : 0.0;
}

engine::Task<> CharacterAnimator::Throw(engine::Ref<Throwable> throwable, engine::RoutineRunner& routines) {
    engine::Ref<CharacterAnimator> self(this);
    // The throw plays on the hands layer only, so an attack clip still running on the weapon layer
    // is ended first.
    if (auto* player = player_.Get()) player->Stop(kWeaponLayer);
    PlayLayer(kHandsLayer, handsMask, throwAnim, 1.0f);
    const double length = ClipLength();
    // With a clip of 2 s and throwTime 0.25 the release comes after 0.5 s, and the wait at the end
    // takes the other 1.5 s.
    co_await engine::Delay{length * throwTime, self};
    // Switched off (the hands taken away) counts as gone: the gun stays with them.
    if (!self || !GetGameObject().ActiveInHierarchy())
        throw engine::TaskCancelled("The throw's hands are gone");
    if (auto* t = throwable.Get()) {
        auto& transform = t->GetTransform();
        const glm::vec3 forward = GetTransform().Forward();
        // Unparented before it is moved and thrown, so that the hand no longer carries it along.
        transform.SetParent(nullptr, true);
        transform.SetPosition(transform.Position() + forward);
        t->Throw(forward, routines);
    }
    co_await engine::Delay{length * (1.0 - throwTime), self};
}

void CharacterAnimator::Load(const nlohmann::json& fields, engine::LoadContext&) {
    static const engine::FieldTable<CharacterAnimator> table{{"attackSpeed", &CharacterAnimator::attackSpeed},
                                                             {"throwTime", &CharacterAnimator::throwTime}};
    table.Read(fields, *this);
    // Keeps both shares of the clip, throwTime and 1 - throwTime, from going negative: 1.5 becomes
    // 1, which releases at the clip's end.
    throwTime = std::clamp(throwTime, 0.0f, 1.0f);
    weaponMask = ReadMask(fields, "weaponMask");
    handsMask = ReadMask(fields, "handsMask");
    weapon = ReadClip(fields, "weapon");
    hands = ReadClip(fields, "hands");
    throwAnim = ReadClip(fields, "throwAnim");
}

}  // namespace rumpus::gameplay::hands
