#pragma once
// Typed synchronous events. A game signal is a class of its own: `struct StartApp : ioc::Signal<> {};`
// Main thread only.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ioc/connection.h"

namespace ioc {

template <class... Args>
class Signal {
    static_assert(sizeof...(Args) <= 4, "signals carry at most four arguments");

  public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    virtual ~Signal() = default;
    // Listeners know their signal by address, so a signal stays where it was made.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection AddListener(Listener listener) { return Add(std::move(listener), false); }
    // Called at the first dispatch after adding, then removed.
    Connection AddOnce(Listener listener) { return Add(std::move(listener), true); }

    // Ignores tokens of other signals.
    void RemoveListener(Connection& connection) {
        if (connection.BelongsTo(this)) connection.Disconnect();
    }

    void RemoveAllListeners() {
        for (auto& slot : slots_) slot->connected = false;
        PurgeIfIdle();
    }

    // Connected listeners, including those waiting for their first dispatch.
    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const auto& slot : slots_) count += slot->connected ? 1 : 0;
        return count;
    }

    // Calls the listeners in the order they were added. Listeners added during the dispatch wait
    // for the next one; listeners removed during it are not called. An exception from a listener
    // stops the dispatch and propagates.
    void Dispatch(Args... args) {
        DispatchGuard guard(*this);
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The vector may grow meanwhile, but slots are only freed by a purge outside any dispatch.
            Slot* slot = slots_[i].get();
            if (!slot->connected) continue;
            if (slot->once) slot->connected = false;
            slot->listener(args...);
        }
    }

  private:
    struct Slot : detail::ListenerState {
        Listener listener;
        bool once = false;
    };

    struct DispatchGuard {
        Signal& signal;
        explicit DispatchGuard(Signal& s) : signal(s) { ++signal.dispatchDepth_; }
        ~DispatchGuard() {
            --signal.dispatchDepth_;
            signal.PurgeIfIdle();
        }
    };

    Connection Add(Listener listener, bool once) {
        // Disconnected slots are dropped once the list has doubled since the last purge, so
        // adding stays O(1) on average however many listeners there are.
        if (slots_.size() >= purgeAt_) PurgeIfIdle();
        auto slot = std::make_shared<Slot>();
        slot->owner = this;
        slot->listener = std::move(listener);
        slot->once = once;
        std::weak_ptr<detail::ListenerState> state = slot;
        slots_.push_back(std::move(slot));
        return Connection(std::move(state));
    }

    // Slots are only erased outside a dispatch, so indices stay valid while one runs.
    void PurgeIfIdle() {
        if (dispatchDepth_ > 0) return;
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& slot) { return !slot->connected; });
        purgeAt_ = std::max<std::size_t>(kFirstPurge, slots_.size() * 2);
    }

    static constexpr std::size_t kFirstPurge = 16;
    std::vector<std::shared_ptr<Slot>> slots_;
    std::size_t purgeAt_ = kFirstPurge;
    int dispatchDepth_ = 0;
};

}  // namespace ioc
