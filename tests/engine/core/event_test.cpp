/*
 * Checks the order in which an Event calls its listeners and what happens when they interfere with
 * a raise. Listeners append to a shared list or counter, and the tests compare the result after
 * the raise. The harder cases add or remove listeners during a raise, raise again from inside a
 * listener, throw, or destroy the event itself.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log_sinks.h"

namespace {

using engine::Event;

// Lower order values run first. The two listeners added without an order run between -1 and 5, and
// keep the sequence in which they were added.
TEST(EventTest, ListenersRunByOrderThenInTheOrderTheyWereAdded) {
    Event<int> event;
    std::vector<std::string> seen;
    event.AddListener([&](int v) { seen.push_back("late " + std::to_string(v)); }, 5);
    event.AddListener([&](int v) { seen.push_back("first " + std::to_string(v)); }, -1);
    event.AddListener([&](int v) { seen.push_back("plain " + std::to_string(v)); });
    event.AddListener([&](int v) { seen.push_back("plain again " + std::to_string(v)); });
    event.Raise("test", 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 7", "plain 7", "plain again 7", "late 7"}));
}

// Each case changes the list from inside the first listener of a raise, then raises a second time.
TEST(EventTest, ChangesDuringARaiseFollowOneRule) {
    struct Case {
        const char* name;
        // The change; gets the event and the id of the listener added second.
        void (*change)(Event<>&, uint64_t second, std::vector<std::string>& seen);
        // Covers both raises in one list, so a change that takes effect late shows up in the
        // second half.
        std::vector<std::string> expected;
        size_t listenersAfter;
    };
    const Case cases[] = {
        {"a listener removed during a raise is not called",
         [](Event<>& e, uint64_t second, auto&) { e.RemoveListener(second); },
         {"first", "third", "first", "third"},
         2},
        {"removing all stops the rest of the raise",
         [](Event<>& e, uint64_t, auto&) { e.RemoveAllListeners(); },
         {"first"},
         0},
        {"a listener added during a raise waits for the next one",
         [](Event<>& e, uint64_t, auto& seen) { e.AddListener([&seen] { seen.push_back("added"); }, -10); },
         {"first", "second", "third", "added", "first", "second", "third"},
         4},
        {"one added and removed during the same raise never runs",
         [](Event<>& e, uint64_t, auto& seen) {
             // AddListener returns the id that RemoveListener takes, so the new listener is gone
             // again before the raise gets any further.
             e.RemoveListener(e.AddListener([&seen] { seen.push_back("added"); }));
         },
         {"first", "second", "third", "first", "second", "third"},
         3},
    };
    for (const auto& c : cases) {
        Event<> event;
        std::vector<std::string> seen;
        // Limits the change to the first raise. Otherwise the second raise would add yet another
        // listener in the adding case, and its count of 4 would not hold.
        bool changed = false;
        // Declared before the first listener, which captures it by reference. The id is known only
        // once the second listener has been added, but it is read later, during the raise.
        uint64_t second = 0;
        event.AddListener([&] {
            seen.push_back("first");
            if (!changed) c.change(event, second, seen);
            changed = true;
        });
        second = event.AddListener([&] { seen.push_back("second"); });
        event.AddListener([&] { seen.push_back("third"); });
        event.Raise("test");
        event.Raise("test");
        EXPECT_EQ(seen, c.expected) << c.name;
        EXPECT_EQ(event.ListenerCount(), c.listenersAfter) << c.name;
    }
}

// The outer raise logs "outer 0" and starts the inner one, which logs "outer 1" and "last 1". Only
// then is the last listener removed, so the outer raise skips it and "last 0" never appears.
TEST(EventTest, ARaiseFromAListenerSettlesChangesOnlyWhenTheOutermostEnds) {
    Event<int> event;
    std::vector<std::string> seen;
    uint64_t last = 0;
    event.AddListener([&](int depth) {
        seen.push_back("outer " + std::to_string(depth));
        // Raises again only at depth 0, or the listener would call itself without end.
        if (depth == 0) {
            event.Raise("test", 1);
            event.RemoveListener(last);
        }
    });
    last = event.AddListener([&](int depth) { seen.push_back("last " + std::to_string(depth)); });
    event.Raise("test", 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer 0", "outer 1", "last 1"}));
}

// The first listener is logged under the origin given when it was added. The second has none and
// is logged under the name passed to Raise.
TEST(EventTest, AThrowingListenerIsLoggedWithItsOriginAndTheOthersStillRun) {
    engine::ScopedLogCapture log;
    Event<> event;
    int after = 0;
    event.AddListener([] { throw std::runtime_error("no money"); }, 0, "Button Buy onClick");
    event.AddListener([] { throw std::runtime_error("no stock"); });
    event.AddListener([&] { ++after; });
    event.Raise("a shop event");
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log->Contains("Exception in Button Buy onClick: no money"));
    EXPECT_TRUE(log->Contains("Exception in a shop event: no stock"));
}

TEST(EventTest, AListenerMayDestroyTheEventItIsCalledFrom) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    event->AddListener([&] {
        ++calls;
        // Ends the Event while its own Raise is still on the stack, so Raise must not touch the
        // members of the event after this call returns.
        event.reset();
    });
    event->AddListener([&] { ++calls; });
    event->Raise("test");
    EXPECT_EQ(event, nullptr);
    // Whether the second listener still runs is left open: 1 and 2 calls both pass.
    EXPECT_GE(calls, 1);
}

}  // namespace
