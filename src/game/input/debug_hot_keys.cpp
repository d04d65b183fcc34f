/*
 * Keeps a list of keys with their actions and runs them from two places: Poll, called on the
 * scheduler's update, and Draw, where a button click stands in for the key. Both go through Run,
 * so logging and guarding are the same either way.
 */
#include "game/input/debug_hot_keys.h"

#include <imgui/imgui.h>

#include <algorithm>

#include "engine/input/keyboard.h"
#include "engine/log/guarded_call.h"
#include "engine/log/log.h"

namespace rumpus::input {

void DebugHotKeys::PostConstruct() {
    poll_ = scheduler_->PerformOnUpdate([this] { Poll(); });
}

// The scheduled lambda holds this, so it has to be stopped here. The handle is empty if
// PostConstruct never ran.
DebugHotKeys::~DebugHotKeys() {
    if (poll_) scheduler_->StopAction(poll_);
}

void DebugHotKeys::Register(std::string key, std::string description, std::function<void()> action) {
    // The search must come before the move below, because the lambda reads key. The match is
    // exact, so "c" and "C" are separate entries.
    auto same = std::find_if(keys_.begin(), keys_.end(), [&](const HotKey& k) { return k.key == key; });
    HotKey hotKey{std::move(key), std::move(description), std::move(action)};
    if (same == keys_.end()) {
        keys_.push_back(std::move(hotKey));
        return;
    }
    // Logged before the overwrite, while the old description is still there to report.
    engine::Log::Warning("Hot key {} was '{}', now '{}'", same->key, same->description, hotKey.description);
    *same = std::move(hotKey);
}

void DebugHotKeys::Poll() {
    // An action may register keys: run a copy.
    const auto keys = keys_;
    // A key registered by an action during this loop is first looked at on the next Poll.
    for (const auto& hotKey : keys)
        if (engine::input::Keyboard::WasPressedThisFrame(hotKey.key)) Run(hotKey);
}

void DebugHotKeys::Run(const HotKey& hotKey) {
    engine::Log::Info("Hot key {}: {}", hotKey.key, hotKey.description);
    engine::InvokeGuarded("hot key " + hotKey.key, hotKey.action);
}

void DebugHotKeys::Draw() {
    // Copied as in Poll, since a clicked action may register keys and reallocate the list.
    const auto keys = keys_;
    for (const auto& hotKey : keys) {
        if (ImGui::Button(hotKey.key.c_str())) Run(hotKey);
        ImGui::SameLine();
        ImGui::TextUnformatted(hotKey.description.c_str());
    }
}

}  // namespace rumpus::input
