/*
 * Tests sequences, which place tweens, gaps and callbacks on one timeline and play them as a
 * single tween. The tests build a timeline, advance a local manager by chosen amounts and compare
 * probe values and recorded events with the positions worked out by hand. Once added, an item
 * belongs to its sequence, which alone starts, rewinds, completes and kills it. Large steps matter
 * as much as small ones: items and callbacks passed in one advance must still take effect in
 * timeline order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log_sinks.h"
#include "tween_test_support.h"

namespace engine::tween {
namespace {

using testing::Probe;

TEST(Sequence, PlacesItemsWithAppendJoinInsertAndIntervals) {
    TweenManager m;
    Probe a, b, c;
    std::vector<std::string> events;
    Sequence s = m.NewSequence();
    // The calls act in the order written, and PrependInterval shifts what is already placed. The
    // times noted beside the items are from before that shift: a really runs from 1.5 to 2.5, b
    // and c from 1.5 to 2.0, and the callback inserted at 1.0 fires at 2.0.
    s.AppendInterval(0.5)
        .Append(a.To(m, 1.0f, 1.0))                       // 0.5 .. 1.5
        .Join(b.To(m, 1.0f, 0.5))                         // 0.5 .. 1.0
        .Insert(0.25, c.To(m, 1.0f, 0.5).SetDelay(0.25))  // 0.5 .. 1.0 after its own delay
        .AppendInterval(0.5)                              // to 2.0
        .AppendCallback([&] { events.push_back("end callback"); })
        .InsertCallback(1.0, [&] { events.push_back("at 1"); })
        .PrependInterval(1.0);  // everything 1 s later; 3 s in all
    s.OnComplete([&] { events.push_back("complete"); });
    EXPECT_DOUBLE_EQ(s.Duration(), 3.0);

    m.Advance(1.25, 1.25);
    EXPECT_EQ(a.writes, 0);
    EXPECT_EQ(c.writes, 0);  // still in its delay
    m.Advance(0.5, 0.5);     // 1.75
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    EXPECT_FLOAT_EQ(c.value, 0.5f);
    EXPECT_TRUE(events.empty());
    m.Advance(1.0, 1.0);  // 2.75
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 1"}));
    // This lands exactly on the end, where the last callback must still fire, ahead of OnComplete.
    m.Advance(0.25, 0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"at 1", "end callback", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

// A flash: wait, fade in, hold, fade out, all on one value.
TEST(Sequence, ItemsOnOneValueHandOverEvenInOneBigStep) {
    // The sequence lasts 0.9 s, so a step of 10 passes it in one advance. The second fade must
    // then still start from the 1 written by the first, not from the value before the advance.
    for (double step : {0.05, 10.0}) {
        SCOPED_TRACE(step);
        TweenManager m;
        Probe alpha;
        std::vector<float> atComplete;
        Sequence s = m.NewSequence();
        s.AppendInterval(0.3)
            .Append(alpha.To(m, 1.0f, 0.1).OnComplete([&] { atComplete.push_back(alpha.value); }))
            .AppendInterval(0.4)
            .Append(alpha.To(m, 0.0f, 0.1).OnComplete([&] { atComplete.push_back(alpha.value); }));
        for (double t = 0.0; t < 1.2; t += step) {
            m.Advance(step, step);
            // t is the time before the advance, so the values checked belong to times between 0.5
            // and 0.8, inside the hold from 0.4 to 0.8.
            if (step < 1.0 && t > 0.45 && t < 0.75) {
                EXPECT_FLOAT_EQ(alpha.value, 1.0f);
            }
        }
        EXPECT_EQ(atComplete, (std::vector<float>{1.0f, 0.0f}));
        EXPECT_FLOAT_EQ(alpha.value, 0.0f);
    }
}

TEST(Sequence, LoopsYoyoRunsItemsBackwardsAndRestartResetsThem) {
    TweenManager m;
    Probe a, b;
    int aStarts = 0;
    Sequence yoyo = m.NewSequence();
    yoyo.Append(a.To(m, 1.0f, 1.0).OnStart([&] { ++aStarts; })).Append(b.To(m, 1.0f, 1.0));
    // One pass lasts 2 s, so time 2.5 mirrors 1.5 and time 3.5 mirrors 0.5.
    yoyo.SetLoops(2, LoopType::Yoyo);
    m.Advance(1.5, 1.5);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    m.Advance(1.0, 1.0);  // 2.5: half way back through b
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    m.Advance(1.0, 1.0);  // 3.5: half way back through a
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    m.Advance(1.0, 1.0);
    EXPECT_FLOAT_EQ(a.value, 0.0f);
    EXPECT_FALSE(yoyo.IsActive());
    // Running backwards through an item does not count as starting it again.
    EXPECT_EQ(aStarts, 1);

    Probe c;
    int calls = 0;
    Sequence restart = m.NewSequence();
    restart.AppendCallback([&] { ++calls; }).Append(c.To(m, 1.0f, 1.0)).SetLoops(3);
    m.Advance(1.5, 1.5);
    EXPECT_FLOAT_EQ(c.value, 0.5f);  // second loop began from the start again
    EXPECT_EQ(calls, 2);
    // This one step finishes the second loop and plays the whole third, whose opening callback
    // must fire exactly once.
    m.Advance(5.0, 5.0);
    EXPECT_FLOAT_EQ(c.value, 1.0f);
    EXPECT_EQ(calls, 3);
}

TEST(Sequence, KillCompleteRewindAndRejectedItems) {
    ScopedLogCapture log;
    TweenManager m;
    Probe a, b;
    int kills = 0;
    Tween child = a.To(m, 1.0f, 1.0).OnKill([&] { ++kills; });
    Sequence s = m.NewSequence();
    // Without auto-kill off, the sequence would be gone after Complete, before the explicit Kill
    // below is tested.
    s.Append(child).Append(b.To(m, 1.0f, 1.0)).SetAutoKill(false);
    s.Append(child);  // already in a sequence: ignored
    s.Append(s);      // itself: ignored
    EXPECT_DOUBLE_EQ(s.Duration(), 2.0);
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);
    child.Kill();  // items are played by their sequence, not on their own
    EXPECT_TRUE(child.IsActive());

    m.Advance(1.5, 1.5);
    s.Rewind();
    EXPECT_FLOAT_EQ(a.value, 0.0f);
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    s.Complete();
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    // The kill count is 1 because the earlier child.Kill() was ignored and the sequence's own Kill
    // passed on to its items.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(m.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine::tween
