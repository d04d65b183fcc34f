#pragma once
// A collection of action maps read from a JSON description, with its control schemes:
//   {"name": "...",
//    "maps": [{"name": "...", "id": "...",
//              "actions": [{"name": "...", "id": "...", "type": "Value"|"Button", "expectedControlType":
//              "..."}], "bindings": [{"id": "...", "path": "<Pointer>/press", "interactions": "Tap",
//                            "groups": "Touchscreen;Keyboard&mouse", "action": "..."}]}],
//    "controlSchemes": [{"name": "...", "bindingGroup": "...",
//                        "devices": [{"devicePath": "<Touchscreen>", "isOptional": false}]}]}
// Every live asset is fed by the input update (InputSystem); a disabled one ignores what it gets.
// Within one control change every action's started and performed callbacks run before any
// canceled callback, so a release reports its tap before the end of the hold.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_action.h"

namespace engine::input {

class InputActionMap {
  public:
    InputActionMap(std::string name, std::string id) : name_(std::move(name)), id_(std::move(id)) {}
    const std::string& Name() const { return name_; }
    const std::string& Id() const { return id_; }
    InputAction& AddAction(std::string name, std::string id, InputActionType type,
                           std::string expectedControlType);
    // The action of that name, or nullptr.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }
    void Enable();
    void Disable();
    // Whether every action is enabled.
    bool Enabled() const;

  private:
    std::string name_;
    std::string id_;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

struct ControlSchemeDevice {
    std::string devicePath;  // "<Touchscreen>"
    bool isOptional = false;
};

struct ControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<ControlSchemeDevice> devices;
};

class InputActionAsset {
  public:
    // Throws InputError naming what is wrong with the description.
    static std::unique_ptr<InputActionAsset> FromJson(const nlohmann::json& description);
    explicit InputActionAsset(std::string name);
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& Name() const { return name_; }
    InputActionMap& AddMap(std::string name, std::string id);
    InputActionMap* FindActionMap(std::string_view name) const;
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return maps_; }
    // Every action of every map, in order.
    std::vector<InputAction*> Actions() const;
    bool Contains(const InputAction& action) const;

    const std::vector<ControlScheme>& ControlSchemes() const { return controlSchemes_; }
    void AddControlScheme(ControlScheme scheme) { controlSchemes_.push_back(std::move(scheme)); }
    // The index of the scheme of that name, or -1.
    int FindControlSchemeIndex(std::string_view name) const;

    void Enable();
    void Disable();
    bool Enabled() const;
    // Stops the asset for good: disabled, and no longer fed.
    void Dispose();
    bool Disposed() const { return disposed_; }

    // Only bindings in this group take part (none: all).
    void SetBindingMask(std::optional<std::string> group) { bindingMask_ = std::move(group); }
    const std::optional<std::string>& BindingMask() const { return bindingMask_; }
    // Only changes of devices of these layouts reach the actions (none: any device).
    void SetDevices(std::optional<std::vector<std::string>> layouts) { devices_ = std::move(layouts); }
    const std::optional<std::vector<std::string>>& Devices() const { return devices_; }

    // Called by the input update: a control changed / time passed.
    void Feed(const ControlChange& change);
    void Tick(double time);

    // The assets that are alive and not disposed, in creation order.
    static std::vector<InputActionAsset*> LiveAssets();

  private:
    void RaiseInOrder(std::vector<InputAction::Transition>& transitions);
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<ControlScheme> controlSchemes_;
    std::optional<std::string> bindingMask_;
    std::optional<std::vector<std::string>> devices_;
    bool disposed_ = false;
};

}  // namespace engine::input
