/*
 * Builds the input asset from its JSON description and checks at construction that the map and the
 * three actions the game uses are there, so a bad description fails at once. Control schemes are
 * looked up on first request instead, and a missing one throws only then.
 */
#include "game/input/input_actions.h"

#include <fmt/format.h>

#include "engine/resources/resources.h"

namespace rumpus::input {

using engine::input::InputError;

namespace {
constexpr const char* kDescriptionPath = "Input/InputActions";
}  // namespace

nlohmann::json InputActions::Description() { return engine::Resources::RequireJson(kDescriptionPath); }

// GameplayActions holds references into asset_, so the asset must outlive it; the member order in
// the class sees to that, as gameplay_ is destroyed first.
InputActions::InputActions(const nlohmann::json& description)
    : asset_(engine::input::InputActionAsset::FromJson(description)) {
    auto* map = asset_->FindActionMap("Gameplay");
    if (!map) throw InputError(fmt::format("Input actions '{}' have no map 'Gameplay'", asset_->Name()));
    // Turns a null lookup into an error naming the action, which lets the struct below hold
    // references that need no null checks.
    auto action = [&](const char* name) -> engine::input::InputAction& {
        auto* a = map->FindAction(name);
        if (!a)
            throw InputError(
                fmt::format("Input actions '{}' have no action 'Gameplay/{}'", asset_->Name(), name));
        return *a;
    };
    // Built braced and moved in: clang 14 cannot make_unique an aggregate from parentheses.
    gameplay_ = std::make_unique<GameplayActions>(
        GameplayActions{*map, action("PointerMove"), action("Tap"), action("Hold")});
}

InputActions::~InputActions() = default;

// The caller passes the cache slot that belongs to the name; sharing a slot between two names
// would return the wrong scheme. A failed lookup leaves the slot empty, so the next call searches
// and throws again.
const engine::input::ControlScheme& InputActions::Scheme(const char* name, std::optional<int>& cachedIndex) {
    if (!cachedIndex) {
        int index = asset_->FindControlSchemeIndex(name);
        if (index < 0)
            throw InputError(
                fmt::format("Input actions '{}' have no control scheme '{}'", asset_->Name(), name));
        cachedIndex = index;
    }
    return asset_->ControlSchemes().at(static_cast<size_t>(*cachedIndex));
}

const engine::input::ControlScheme& InputActions::TouchscreenScheme() {
    return Scheme("Touchscreen", touchscreenIndex_);
}

const engine::input::ControlScheme& InputActions::KeyboardMouseScheme() {
    return Scheme("Keyboard&mouse", keyboardMouseIndex_);
}

}  // namespace rumpus::input
