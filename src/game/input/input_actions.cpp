#include "game/input/input_actions.h"

#include <fmt/format.h>

namespace rumpus::input {

using engine::input::InputError;

const nlohmann::json& InputActions::Description() {
    static const nlohmann::json description = nlohmann::json::parse(R"({
  "name": "InputActions",
  "maps": [{
    "name": "Gameplay",
    "id": "5c1d7a0e-3f52-4b8e-9a61-2d0f7c4e8b10",
    "actions": [
      {"name": "PointerMove", "type": "Value", "id": "8e2b6f31-0c4d-4a7e-b5f9-61d3a2c7e004", "expectedControlType": "Vector2"},
      {"name": "Tap", "type": "Button", "id": "b3a94c57-7d1e-4f20-8c6b-05e9d1f2a311", "expectedControlType": "Button"},
      {"name": "Hold", "type": "Button", "id": "f07c2d98-51ab-4e63-9d2f-a84b6c0e1f52", "expectedControlType": "Button"}
    ],
    "bindings": [
      {"id": "1a6e0b4c-9f27-4d35-8e1a-c3b5d7f90263", "path": "<Pointer>/position", "interactions": "",
       "groups": "Touchscreen;Keyboard&mouse", "action": "PointerMove"},
      {"id": "2d4f8c1e-6a39-4b07-91c5-e7a0b2d48374", "path": "<Pointer>/press", "interactions": "Tap",
       "groups": "Keyboard&mouse;Touchscreen", "action": "Tap"},
      {"id": "3e5a9d2f-7b4c-4c18-a2d6-f8b1c3e59485", "path": "<Pointer>/press", "interactions": "Press",
       "groups": "Touchscreen;Keyboard&mouse", "action": "Hold"}
    ]
  }],
  "controlSchemes": [
    {"name": "Touchscreen", "bindingGroup": "Touchscreen",
     "devices": [{"devicePath": "<Touchscreen>", "isOptional": false}]},
    {"name": "Keyboard&mouse", "bindingGroup": "Keyboard&mouse",
     "devices": [{"devicePath": "<Keyboard>", "isOptional": false}, {"devicePath": "<Mouse>", "isOptional": false}]}
  ]
})");
    return description;
}

InputActions::InputActions(const nlohmann::json& description)
    : asset_(engine::input::InputActionAsset::FromJson(description)) {
    auto* map = asset_->FindActionMap("Gameplay");
    if (!map) throw InputError(fmt::format("Input actions '{}' have no map 'Gameplay'", asset_->Name()));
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
