#pragma once
// A list of listeners raised together: a widget's click, an input action's phase, a frame stage,
// a scheduler's per-frame actions. The one rule for all of them:
// - listeners run in order (lower order first, equal orders in the order they were added);
// - one added while the list is being raised waits for the next raise;
// - one removed while the list is being raised is not called, even later in the same raise;
// - an exception from a listener is logged with its origin and the others still run.
// Main thread only.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/guarded_call.h"

namespace engine {

// Listener ids are unique across all events, so one id never names two listeners.
uint64_t NextListenerId();

template <typename... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns an id for RemoveListener. origin, when given, names this listener in logs.
    uint64_t AddListener(Listener listener, int order = 0, std::string origin = {}) {
        Entry entry{NextListenerId(), order, std::move(origin), std::move(listener)};
        const uint64_t id = entry.id;
        if (state_->depth > 0)
            state_->added.push_back(std::move(entry));
        else
            Insert(state_->entries, std::move(entry));
        return id;
    }

    // Unknown ids are ignored.
    void RemoveListener(uint64_t id) {
        auto match = [id](const Entry& e) { return e.id == id; };
        std::erase_if(state_->added, match);
        if (state_->depth > 0) {
            // Marked now, erased after the raise, so the running loop's indices stay valid.
            for (auto& e : state_->entries)
                if (match(e)) e.removed = true;
        } else {
            std::erase_if(state_->entries, match);
        }
    }

    void RemoveAllListeners() {
        state_->added.clear();
        if (state_->depth > 0)
            for (auto& e : state_->entries) e.removed = true;
        else
            state_->entries.clear();
    }

    // Listeners still to be called, including those waiting for the next raise.
    size_t ListenerCount() const {
        return state_->added.size() + std::count_if(state_->entries.begin(), state_->entries.end(),
                                                    [](const Entry& e) { return !e.removed; });
    }

    // origin names the raise in logs for listeners added without one.
    void Raise(std::string_view origin, Args... args) {
        // Held for the raise: a listener may destroy the object that owns this event.
        std::shared_ptr<State> state = state_;
        ++state->depth;
        const size_t count = state->entries.size();  // additions wait in `added` meanwhile
        for (size_t i = 0; i < count; ++i) {
            Entry& e = state->entries[i];
            if (e.removed) continue;
            InvokeGuarded(e.origin.empty() ? origin : std::string_view(e.origin),
                          [&] { e.listener(args...); });
        }
        if (--state->depth == 0) Settle(*state);
    }

  private:
    struct Entry {
        uint64_t id;
        int order;
        std::string origin;
        Listener listener;
        bool removed = false;
    };
    struct State {
        std::vector<Entry> entries;
        std::vector<Entry> added;  // added during a raise; join after it
        int depth = 0;             // raises in progress (a listener may raise again)
    };

    static void Insert(std::vector<Entry>& list, Entry entry) {
        auto pos = std::upper_bound(list.begin(), list.end(), entry.order,
                                    [](int order, const Entry& e) { return order < e.order; });
        list.insert(pos, std::move(entry));
    }

    static void Settle(State& state) {
        std::erase_if(state.entries, [](const Entry& e) { return e.removed; });
        auto added = std::move(state.added);
        state.added.clear();
        for (auto& entry : added) Insert(state.entries, std::move(entry));
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
