/*
 * Checks how a signal treats its listeners: calling order, one-time listeners, changes made while
 * a dispatch is running, and exceptions. Adding a listener returns a Connection, a token that can
 * end it and tell whether it is still attached. Most listeners write to local variables captured
 * by reference, and the tests read those after dispatching.
 */
#include "ioc/signal.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ioctest {

using ioc::Connection;
using ioc::ScopedConnection;

struct Moved : ioc::Signal<int, std::string, double, bool> {};

TEST(Signal, CallsListenersInAddingOrderWithEveryArgument) {
    Moved signal;
    std::vector<std::string> seen;
    signal.AddListener([&](int i, std::string s, double d, bool b) {
        // Flags are written as 1 or 0: 2.5 > 1.0 and true end the text with "11".
        seen.push_back("1:" + std::to_string(i) + s + std::to_string(d > 1.0) + std::to_string(b));
    });
    signal.AddListener([&](int, std::string s, double, bool) { seen.push_back("2:" + s); });
    signal.Dispatch(4, "x", 2.5, true);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:4x11", "2:x"}));
}

TEST(Signal, OnceListenerRunsOnlyOnceEvenWhenItDispatchesAgain) {
    ioc::Signal<> signal;
    int onceCalls = 0;
    int plainCalls = 0;
    // Must be detached before it is called, or its nested dispatch would call it again without
    // end. The nested dispatch calls the plain listener once, then the outer one goes on to it,
    // and the second outer dispatch makes three.
    signal.AddOnce([&] {
        ++onceCalls;
        signal.Dispatch();
    });
    signal.AddListener([&] { ++plainCalls; });
    signal.Dispatch();
    signal.Dispatch();
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(plainCalls, 3);  // nested dispatch + two outer ones
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

TEST(Signal, ListenerAddedDuringDispatchWaitsForTheNextOne) {
    ioc::Signal<int> signal;
    std::vector<int> late;
    bool added = false;
    signal.AddListener([&](int) {
        // Without this guard the second dispatch would add another listener.
        if (added) return;
        added = true;
        signal.AddListener([&](int v) { late.push_back(v); });
    });
    signal.Dispatch(1);
    signal.Dispatch(2);
    EXPECT_EQ(late, std::vector<int>{2});
}

TEST(Signal, RemovalDuringDispatchIsSafeAndTakesEffectAtOnce) {
    ioc::Signal<> signal;
    std::vector<std::string> calls;
    // Declared ahead because the first listener captures it by reference and is added before the
    // second exists.
    Connection second;
    Connection self = signal.AddListener([&] {
        calls.push_back("first");
        signal.RemoveListener(second);
        self.Disconnect();
    });
    second = signal.AddListener([&] { calls.push_back("second"); });
    signal.AddListener([&] {
        calls.push_back("third");
        signal.RemoveAllListeners();
    });
    signal.AddListener([&] { calls.push_back("fourth"); });
    signal.Dispatch();
    signal.Dispatch();
    // The first listener removes the second before its turn, and the third removes the fourth. The
    // second dispatch finds no listeners left.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(signal.ListenerCount(), 0u);
    EXPECT_FALSE(second.Connected());
}

TEST(Signal, TokensAreSharedScopedAndSurviveTheirSignal) {
    Connection copy;
    int calls = 0;
    {
        ioc::Signal<> signal;
        Connection token = signal.AddListener([&] { ++calls; });
        copy = token;
        {
            ScopedConnection scoped = signal.AddListener([&] { calls += 10; });
            signal.Dispatch();
        }
        // Ending the copy also ends the token it was made from. The scoped listener went with its
        // block, so the next dispatch adds nothing and calls stays at 1 + 10 = 11.
        copy.Disconnect();
        EXPECT_FALSE(token.Connected());
        signal.Dispatch();
        token = signal.AddListener([] {});
        copy = token;
        EXPECT_TRUE(copy.Connected());
        ioc::Signal<> other;
        other.RemoveListener(copy);  // not its listener: ignored
        EXPECT_TRUE(copy.Connected());
    }
    EXPECT_EQ(calls, 11);
    // The signal is destroyed by now; the token has to notice this, and disconnecting it again
    // must do nothing.
    EXPECT_FALSE(copy.Connected());
    copy.Disconnect();
}

TEST(Signal, ExceptionFromAListenerPropagatesAndLeavesTheSignalUsable) {
    ioc::Signal<> signal;
    int after = 0;
    Connection thrower = signal.AddListener([] { throw std::runtime_error("boom"); });
    signal.AddListener([&] { ++after; });
    EXPECT_THROW(signal.Dispatch(), std::runtime_error);
    // The exception ends that dispatch before the later listener gets its turn.
    EXPECT_EQ(after, 0);
    thrower.Disconnect();
    signal.Dispatch();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

}  // namespace ioctest
