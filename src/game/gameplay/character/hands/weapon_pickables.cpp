/*
 * Gives the character hands or ammunition when the base Pickable reports a pick. The weapon
 * pickable builds its skin ahead of time in Display and keeps it with its item id, so the pick
 * hands over what was on show. The ammunition pickable builds a skin at the pick itself, and just
 * when there is no gun to refill. Both pass the skin through MakeHands and then to the character's
 * SetHands.
 */
#include "game/gameplay/character/hands/weapon_pickables.h"

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/hands/character_hands.h"
#include "game/gameplay/character/movement/character.h"
#include "game/levels/level_signals.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::hands {

namespace {
// Always returns a skin, so callers need no null check.
WeaponSkin& MakeSkin(const std::string& prefab, engine::Transform* parent) {
    auto& o = engine::TemplateLoader::Instantiate(prefab, parent);
    if (auto* skin = o.GetComponent<WeaponSkin>()) return *skin;
    return o.AddComponent<WeaponSkin>();  // a bare model still shows; it only lacks a muzzle flash
}
}  // namespace

void CharacterHandsPickable::Inject(ioc::Resolver& r) {
    Pickable::Inject(r);
    levelStarted_ = r.Get<levels::LevelStarted>()->AddListener([this] { Display(); });
}

void CharacterHandsPickable::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Pickable::Load(fields, ctx);
    // An absent or non-string value keeps the default Pistol; a string that names no HandsType
    // fails the load.
    if (auto it = fields.find("handsType"); it != fields.end() && it->is_string()) {
        if (auto t = engine::ParseEnum<HandsType>(it->get<std::string>()))
            type = *t;
        else
            throw engine::TemplateError("CharacterHandsPickable: unknown hands type " + it->dump());
    }
    root_ = core::ReadObjectField<engine::Transform>(fields, "root", ctx, *this);
}

void CharacterHandsPickable::ViewStarted() {
    Pickable::ViewStarted();
    Display();
}

void CharacterHandsPickable::OnDestroy() {
    // The listener captures this, so it is dropped before the rest is torn down.
    levelStarted_ = {};
    Pickable::OnDestroy();
}

void CharacterHandsPickable::Display() {
    engine::Transform* root = root_ ? root_.Get() : &GetTransform();
    displayedId_ = weaponItems_->CurrentPartItemId(type);
    if (root->ChildCount() > 0) {
        // Whatever comes first under the root is replaced, an authored child included. It is
        // hidden at once since the destroy waits for the frame's end, and two models would overlap
        // until then.
        auto& old = root->GetChild(0)->GetGameObject();
        old.SetActive(false);
        engine::GameObject::Destroy(old);
    }
    displayed_ = &MakeSkin(weaponItems_->GetCustomPartPrefab(displayedId_), root);
}

void CharacterHandsPickable::OnPicked(character::Character& character) {
    auto* skin = displayed_.Get();
    if (!skin) return;
    // Uses the id stored by Display, not the current choice, so hands and skin match even if the
    // player has changed the selection since.
    character.SetHands(MakeHands(*skin, displayedId_), type);
}

void AmmoPickable::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Pickable::Load(fields, ctx);
    engine::ReadField(fields, "amount", amount);
}

void AmmoPickable::OnPicked(character::Character& character) {
    if (auto* hands = character.Hands()) {
        hands->Refill(amount);
        return;
    }
    const HandsType last = character.LastHands();
    // No gun was held before, so there is no kind to bring back.
    if (last == HandsType::None) return;
    // For a last kind of Shotgun this takes the shotgun skin chosen now, which may differ from the
    // one thrown away. The amount plays no part on this path.
    const std::string id = weaponItems_->CurrentPartItemId(last);
    WeaponSkin& skin = MakeSkin(weaponItems_->GetCustomPartPrefab(id), nullptr);
    character.SetHands(MakeHands(skin, id), last);
}

}  // namespace rumpus::gameplay::hands
