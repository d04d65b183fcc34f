/*
 * Turns the authored settings JSON into lists of variations and makes hands and pickables from
 * them. The from_json overloads fill the data; the getters later search it by type and instantiate
 * the template found under the given parent. A request that the data cannot meet ends in
 * HandsSettingsError, so callers get a reference and have no null to check.
 */
#include "game/gameplay/character/hands/hands_settings.h"

#include "engine/core/enum_names.h"
#include "engine/core/template_loader.h"
#include "game/gameplay/character/hands/character_hands.h"

namespace rumpus::gameplay::hands {

namespace {
template <typename E>
E ReadEnum(const nlohmann::json& j, const char* key) {
    const auto text = j.at(key).get<std::string>();
    auto value = engine::ParseEnum<E>(text);
    // A missing key already throws from at() as a json exception; this error is for a name the
    // enum does not have, such as "type": "Pistl".
    if (!value) throw HandsSettingsError(std::string("unknown ") + key + " '" + text + "'");
    return *value;
}
}  // namespace

void from_json(const nlohmann::json& j, HandsVariation& v) {
    v.type = ReadEnum<HandsType>(j, "type");
    v.hands = j.at("hands").get<std::string>();
}
void from_json(const nlohmann::json& j, HandsSettingsData& data) {
    data.variations = j.at("variations").get<std::vector<HandsVariation>>();
}
void from_json(const nlohmann::json& j, PickableVariation& v) {
    v.type = ReadEnum<weapons::WeaponType>(j, "type");
    v.pickable = j.at("pickable").get<std::string>();
}
void from_json(const nlohmann::json& j, PickableSettingsData& data) {
    data.ammoPickable = j.at("ammoPickable").get<std::string>();
    // Unlike the hands' list, this one may be absent: it then stays empty and GetPickable throws
    // for every type.
    data.variations = j.value("variations", std::vector<PickableVariation>{});
}

CharacterHands& HandsSettings::GetHands(HandsType type, engine::Transform* parent) const {
    if (Data)
        for (const auto& v : Data->variations) {
            // The list is searched in authored order, so of two entries with the same type the
            // later one is never used.
            if (v.type != type) continue;
            auto& o = engine::TemplateLoader::Instantiate(v.hands, parent);
            if (auto* hands = o.GetComponent<CharacterHands>()) return *hands;
            // The instance already exists at this point; without the destroy a template with no
            // CharacterHands would leave a stray object behind the exception.
            engine::GameObject::Destroy(o);
            throw HandsSettingsError(v.hands + ": the template has no CharacterHands on its root");
        }
    throw HandsSettingsError(ResourcePath() + " has no hands of type " + engine::EnumName(type));
}

engine::GameObject& PickableSettings::GetPickable(weapons::WeaponType type, engine::Transform* parent) const {
    if (Data)
        for (const auto& v : Data->variations)
            if (v.type == type) return engine::TemplateLoader::Instantiate(v.pickable, parent);
    throw HandsSettingsError(ResourcePath() + " has no pickable of type " + engine::EnumName(type));
}

engine::GameObject& PickableSettings::GetAmmoPickable(engine::Transform* parent) const {
    // The key must be present in the JSON, but an empty path is accepted there and counts as no
    // ammo pickable here.
    if (!Data || Data->ammoPickable.empty())
        throw HandsSettingsError(ResourcePath() + " has no ammo pickable");
    return engine::TemplateLoader::Instantiate(Data->ammoPickable, parent);
}

}  // namespace rumpus::gameplay::hands
