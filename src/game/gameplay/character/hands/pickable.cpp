/*
 * Connects a trigger to a one-time pick. ViewStarted hooks OnEnter to the trigger source; OnEnter
 * finds the character behind the collider, asks TryPick, and lets the subclass give its reward
 * through OnPicked before the object is destroyed. MakeHands is the shared step for subclasses
 * whose reward is a new pair of hands.
 */
#include "game/gameplay/character/hands/pickable.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/physics/components/rigidbody.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/hands/character_hands.h"
#include "game/gameplay/character/hands/hands_settings.h"
#include "game/gameplay/character/movement/character.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::hands {

void Pickable::Inject(ioc::Resolver& r) {
    settings_ = r.Get<HandsSettings>();
    handItems_ = r.Get<meta::IHandItemProvider>();
    weaponItems_ = r.Get<meta::IWeaponItemProvider>();
}

void Pickable::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    source_ = core::ReadObjectField<core::TriggerSource>(fields, "source", ctx, *this);
}

void Pickable::ViewStarted() {
    if (!source_) source_ = GetComponent<core::TriggerSource>();
    auto* source = source_.Get();
    if (!source) return;
    source->OnEnter = [this](engine::physics::Collider& c) { OnEnter(c); };
    // A pickable made where the character stands (a drop at its feet, the debug give) starts
    // after the step that reported the character's entry: it is picked at the next stay instead.
    source->OnStay = source->OnEnter;
}

void Pickable::OnDestroy() {
    // Both callbacks capture this, and the source may sit on another object that outlives the
    // pickable.
    if (auto* source = source_.Get()) source->OnEnter = source->OnStay = nullptr;
    View::OnDestroy();
}

void Pickable::OnEnter(engine::physics::Collider& other) {
    if (consumed_) return;
    auto* body = other.AttachedRigidbody();
    auto* character = body ? body->GetGameObject().GetComponent<character::Character>() : nullptr;
    // A refusal by TryPick leaves the pickable unconsumed, so the next stay asks again.
    if (!character || !TryPick(*character)) return;
    // Set before OnPicked, so that a trigger callback arriving while the reward is given finds it
    // taken.
    consumed_ = true;
    OnPicked(*character);
    engine::GameObject::Destroy(GetGameObject());
}

CharacterHands& Pickable::MakeHands(WeaponSkin& skin, const std::string& weaponItemId) const {
    auto& hands = settings_->GetHands(weaponItems_->GetType(weaponItemId));
    // The part is instantiated just to read its HandsSkin. It is switched off at once because a
    // destroyed object lasts until the frame's end and would otherwise show on the new hands.
    auto& dress = engine::TemplateLoader::Instantiate(
        handItems_->GetCustomPartPrefab(handItems_->CurrentPartItemId()), &hands.GetTransform());
    dress.SetActive(false);
    hands.ApplySkin(dress.GetComponent<HandsSkin>(), skin);
    engine::GameObject::Destroy(dress);
    return hands;
}

}  // namespace rumpus::gameplay::hands
