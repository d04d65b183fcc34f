/*
 * Builds maps, actions, bindings and control schemes from a JSON description and turns control
 * changes and time steps into action callbacks. Feed and Tick both work in two stages: every
 * action first writes its transitions into one local list, then RaiseInOrder sorts that list and
 * runs the callbacks. An asset owns its maps and a map owns its actions through unique_ptr, so
 * references handed out stay valid as more are added. A process-wide list of raw pointers records
 * the assets in use; construction enters an asset, and Dispose or destruction takes it out.
 */
#include "engine/input/input_action_asset.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::input {
namespace {

// The list is created on first use, inside the first asset's constructor, so even an asset with
// static storage finds it ready and is destroyed before it. It owns nothing.
std::vector<InputActionAsset*>& Live() {
    static std::vector<InputActionAsset*> assets;
    return assets;
}

// A missing key and a null count as the same: an error if required, otherwise an empty text. A
// value of another type is an error either way. Required does not mean non-empty: "" passes.
std::string Text(const nlohmann::json& j, const char* key, const std::string& where, bool required = false) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        if (required) throw InputError(fmt::format("{}: '{}' is missing", where, key));
        return {};
    }
    if (!it->is_string()) throw InputError(fmt::format("{}: '{}' must be a text", where, key));
    return it->get<std::string>();
}

InputActionType ParseType(const std::string& text, const std::string& where) {
    if (auto type = ParseEnum<InputActionType>(text)) return *type;
    throw InputError(fmt::format("{}: unknown action type '{}'", where, text));
}

}  // namespace

InputAction& InputActionMap::AddAction(std::string name, std::string id, InputActionType type,
                                       std::string expectedControlType) {
    if (FindAction(name)) throw InputError(fmt::format("Map '{}' has two actions named '{}'", name_, name));
    actions_.push_back(
        std::make_unique<InputAction>(std::move(name), std::move(id), type, std::move(expectedControlType)));
    return *actions_.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (auto& a : actions_)
        if (a->Name() == name) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    for (auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    for (auto& a : actions_) a->Disable();
}

// all_of is true for an empty range, so the first test makes a map without actions count as not
// enabled.
bool InputActionMap::Enabled() const {
    return !actions_.empty() &&
           std::all_of(actions_.begin(), actions_.end(), [](auto& a) { return a->Enabled(); });
}

InputActionAsset::InputActionAsset(std::string name) : name_(std::move(name)) { Live().push_back(this); }

InputActionAsset::~InputActionAsset() { std::erase(Live(), this); }

// Nothing is returned half built: an exception destroys the unique_ptr, and the asset's destructor
// takes it off the live list it joined on construction. Within a map, actions must be read before
// bindings, because a binding finds its action by name.
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(const nlohmann::json& d) {
    if (!d.is_object()) throw InputError("An input action description must be a JSON object");
    auto asset = std::make_unique<InputActionAsset>(Text(d, "name", "Input actions"));
    const std::string where = "Input actions '" + asset->Name() + "'";
    for (const auto& m : d.value("maps", nlohmann::json::array())) {
        auto& map = asset->AddMap(Text(m, "name", where, true), Text(m, "id", where));
        const std::string mapWhere = where + ", map '" + map.Name() + "'";
        for (const auto& a : m.value("actions", nlohmann::json::array())) {
            map.AddAction(Text(a, "name", mapWhere, true), Text(a, "id", mapWhere),
                          ParseType(Text(a, "type", mapWhere, true), mapWhere),
                          Text(a, "expectedControlType", mapWhere));
        }
        for (const auto& b : m.value("bindings", nlohmann::json::array())) {
            InputBinding binding{Text(b, "id", mapWhere),           Text(b, "path", mapWhere, true),
                                 Text(b, "interactions", mapWhere), Text(b, "processors", mapWhere),
                                 Text(b, "groups", mapWhere),       Text(b, "action", mapWhere, true)};
            // The lookup covers this map only, so a binding cannot name an action of another map.
            InputAction* action = map.FindAction(binding.action);
            if (!action)
                throw InputError(
                    fmt::format("{}: a binding names the unknown action '{}'", mapWhere, binding.action));
            action->AddBinding(std::move(binding));
        }
    }
    for (const auto& s : d.value("controlSchemes", nlohmann::json::array())) {
        ControlScheme scheme{Text(s, "name", where, true), Text(s, "bindingGroup", where), {}};
        for (const auto& dev : s.value("devices", nlohmann::json::array()))
            scheme.devices.push_back({Text(dev, "devicePath", where, true), dev.value("isOptional", false)});
        asset->AddControlScheme(std::move(scheme));
    }
    return asset;
}

InputActionMap& InputActionAsset::AddMap(std::string name, std::string id) {
    if (FindActionMap(name))
        throw InputError(fmt::format("Input actions '{}' have two maps named '{}'", name_, name));
    maps_.push_back(std::make_unique<InputActionMap>(std::move(name), std::move(id)));
    return *maps_.back();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (auto& m : maps_)
        if (m->Name() == name) return m.get();
    return nullptr;
}

// Builds a new list on each call, map by map. The pointers are borrowed and last only as long as
// the asset keeps its actions.
std::vector<InputAction*> InputActionAsset::Actions() const {
    std::vector<InputAction*> out;
    for (auto& m : maps_)
        for (auto& a : m->Actions()) out.push_back(a.get());
    return out;
}

// Compares addresses, so an action of the same name in another asset is not contained.
bool InputActionAsset::Contains(const InputAction& action) const {
    auto all = Actions();
    return std::find(all.begin(), all.end(), &action) != all.end();
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (size_t i = 0; i < controlSchemes_.size(); ++i)
        if (controlSchemes_[i].name == name) return static_cast<int>(i);
    return -1;
}

void InputActionAsset::Enable() {
    if (disposed_) throw InputError(fmt::format("Input actions '{}' were disposed", name_));
    for (auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : maps_) m->Disable();
}

// One fully enabled map is enough. With one action of two enabled in the only map, this is false
// although that action is on.
bool InputActionAsset::Enabled() const {
    return std::any_of(maps_.begin(), maps_.end(), [](auto& m) { return m->Enabled(); });
}

// Disabling comes first, so callbacks for interactions it cancels run while Disposed() is still
// false. The destructor's later erase finds nothing to remove, which is harmless.
void InputActionAsset::Dispose() {
    Disable();
    disposed_ = true;
    std::erase(Live(), this);
}

void InputActionAsset::Feed(const ControlChange& change) {
    // Only the first, most specific layout is compared: with devices set to "<Pointer>", a change
    // with layouts "<Mouse>", "<Pointer>" is dropped. A set but empty device list drops every
    // change.
    if (devices_ && (change.layouts.empty() || std::find(devices_->begin(), devices_->end(),
                                                         change.layouts.front()) == devices_->end()))
        return;
    std::vector<InputAction::Transition> transitions;
    const std::string_view mask = bindingMask_ ? std::string_view(*bindingMask_) : std::string_view{};
    // All actions take in the change before the first callback runs, so no callback can alter what
    // a later action makes of it. The mask view is also finished with by then, so a callback may
    // replace the binding mask.
    for (auto* action : Actions()) action->Apply(change, mask, transitions);
    RaiseInOrder(transitions);
}

void InputActionAsset::Tick(double time) {
    std::vector<InputAction::Transition> transitions;
    for (auto* action : Actions()) action->Tick(time, transitions);
    RaiseInOrder(transitions);
}

// Stable partitioning keeps the order inside both groups, so an action's started still precedes
// its performed. For example, [hold canceled, tap performed] becomes [tap performed, hold
// canceled]. Transitions hold raw action pointers, so a callback must not destroy an action that
// is still queued.
void InputActionAsset::RaiseInOrder(std::vector<InputAction::Transition>& transitions) {
    auto isCancel = [](const InputAction::Transition& t) {
        return t.context.phase == InputActionPhase::Canceled;
    };
    std::stable_partition(transitions.begin(), transitions.end(), [&](auto& t) { return !isCancel(t); });
    for (auto& t : transitions) t.action->Raise(t);
}

// Returns a copy, so creating or disposing assets does not disturb a caller walking the result.
std::vector<InputActionAsset*> InputActionAsset::LiveAssets() { return Live(); }

}  // namespace engine::input
