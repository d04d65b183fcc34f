#pragma once
// A list of callbacks raised by a widget (a click, a toggle change). Listeners added or removed
// while it is raised take effect from the next time. An exception in one listener is logged with
// the widget's name and the others still run.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace engine::ui {

template <typename... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    uint64_t AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(uint64_t id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(const std::string& origin, Args... args) {
        auto snapshot = listeners_;
        for (auto& entry : snapshot) {
            auto& listener =
                entry.second;  // a plain reference: lambdas cannot capture structured bindings in C++20
            InvokeGuarded(origin, [&] { listener(args...); });
        }
    }

  private:
    std::vector<std::pair<uint64_t, Listener>> listeners_;
    uint64_t nextId_ = 1;
};

}  // namespace engine::ui
