#pragma once
// The game's input actions: one map "Gameplay" with PointerMove (the pointer's position),
// Tap (a press released quickly) and Hold (press to release), for touch and mouse.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/input/input_action_asset.h"

namespace rumpus::input {

class InputActions {
  public:
    // The packaged description of the game's actions ("Input/InputActions"); a missing or broken
    // file is an engine::ResourceNotFoundError.
    static nlohmann::json Description();

    // Throws engine::input::InputError when the map or one of its actions is missing.
    explicit InputActions(const nlohmann::json& description = Description());
    ~InputActions();
    InputActions(const InputActions&) = delete;
    InputActions& operator=(const InputActions&) = delete;

    struct GameplayActions {
        engine::input::InputActionMap& map;
        engine::input::InputAction& PointerMove;
        engine::input::InputAction& Tap;
        engine::input::InputAction& Hold;
        void Enable() { map.Enable(); }
        void Disable() { map.Disable(); }
        bool enabled() const { return map.Enabled(); }
    };
    GameplayActions& Gameplay() { return *gameplay_; }

    // Control schemes by name, looked up once; a missing one is an InputError naming it.
    const engine::input::ControlScheme& TouchscreenScheme();
    const engine::input::ControlScheme& KeyboardMouseScheme();

    engine::input::InputActionAsset& Asset() { return *asset_; }
    void Enable() { asset_->Enable(); }
    void Disable() { asset_->Disable(); }
    void Dispose() { asset_->Dispose(); }
    bool Enabled() const { return asset_->Enabled(); }
    void SetBindingMask(std::optional<std::string> group) { asset_->SetBindingMask(std::move(group)); }
    const std::optional<std::string>& BindingMask() const { return asset_->BindingMask(); }
    void SetDevices(std::optional<std::vector<std::string>> layouts) {
        asset_->SetDevices(std::move(layouts));
    }
    const std::optional<std::vector<std::string>>& Devices() const { return asset_->Devices(); }
    const std::vector<engine::input::ControlScheme>& ControlSchemes() const {
        return asset_->ControlSchemes();
    }
    bool Contains(const engine::input::InputAction& action) const { return asset_->Contains(action); }
    std::vector<engine::input::InputAction*> Actions() const { return asset_->Actions(); }

  private:
    const engine::input::ControlScheme& Scheme(const char* name, std::optional<int>& cachedIndex);

    std::unique_ptr<engine::input::InputActionAsset> asset_;
    std::unique_ptr<GameplayActions> gameplay_;
    std::optional<int> touchscreenIndex_;
    std::optional<int> keyboardMouseIndex_;
};

}  // namespace rumpus::input
