/*
 * Tests single tweens on a manager advanced by hand, without an engine. A tween reads its start
 * through a getter, writes through a setter on each advance that plays it, and reports progress by
 * callbacks; the returned handle controls it and turns inert once the tween is dead. Most tests
 * use Probe, whose getter and setter point back at the probe itself, so it must stay in place
 * while a tween on it can still run. Advance takes scaled time first and unscaled time second.
 * Unless auto-kill is turned off, completing a tween also kills it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log_sinks.h"
#include "tween_test_support.h"

namespace engine::tween {
namespace {

using testing::Probe;

TEST(Tween, RunsItsDurationFiresCallbacksInOrderAndEndsInert) {
    TweenManager m;
    Probe p;
    std::vector<std::string> events;
    Tween t = p.To(m, 10.0f, 1.0)
                  .SetDelay(0.5)
                  .OnStart([&] { events.push_back("start"); })
                  .OnStepComplete([&] { events.push_back("step"); })
                  .OnComplete([&] { events.push_back("complete"); })
                  .OnKill([&] { events.push_back("kill"); });
    m.Advance(0.4, 0.4);
    EXPECT_EQ(p.writes, 0);  // still in its delay
    // 0.4 + 0.35 - 0.5 leaves 0.25 s of play, and a quarter of the way from 0 to 10 is 2.5. The
    // part of a step that passes the delay is not lost.
    m.Advance(0.35, 0.35);   // 0.25 s past the delay
    EXPECT_FLOAT_EQ(p.value, 2.5f);
    EXPECT_TRUE(t.IsPlaying());
    // The step goes far past the end, yet the value stops exactly on 10 and the callbacks still
    // come in their order, with kill last.
    m.Advance(5.0, 5.0);
    EXPECT_FLOAT_EQ(p.value, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(m.ActiveCount(), 0u);

    // Every call on a dead handle, or a default one, does nothing.
    const int writes = p.writes;
    // Copies of a handle refer to the same tween, so the copy of t is as dead as t. The event
    // count further down proves that the late OnComplete was not kept.
    for (Tween dead : {t, Tween{}}) {
        dead.SetEase(Ease::InQuad).SetLoops(3).OnComplete([&] { events.push_back("late"); });
        dead.Restart();
        dead.Complete();
        dead.Kill(true);
        EXPECT_FALSE(dead.IsPlaying());
        EXPECT_EQ(dead.Duration(), 0.0);
    }
    m.Advance(1.0, 1.0);
    EXPECT_EQ(p.writes, writes);
    EXPECT_EQ(events.size(), 4u);
}

TEST(Tween, LoopTypesEndOnTheirValues) {
    struct Case {
        int loops;
        LoopType type;
        float end;
        int steps;
    };
    const Case cases[] = {
        {2, LoopType::Yoyo, 1.0f, 2},         // there and back
        {3, LoopType::Yoyo, 3.0f, 3},         // there, back, there
        {3, LoopType::Restart, 3.0f, 3},      //
        {3, LoopType::Incremental, 7.0f, 3},  // 1 -> 3 -> 5 -> 7
    };
    for (const auto& c : cases) {
        // Packs both fields into one number for failure messages: the tens are the loop count, the
        // last digit the loop type.
        SCOPED_TRACE(c.loops * 10 + static_cast<int>(c.type));
        TweenManager m;
        Probe p{1.0f};
        int steps = 0;
        bool completed = false;
        // The step callback fires for the last loop too, ahead of OnComplete, so the steps equal
        // the loops.
        p.To(m, 3.0f, 0.5).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            completed = true;
        });
        // 4 s in all, well past the longest case of 3 loops at 0.5 s, so surplus time must not
        // move a finished tween.
        for (int i = 0; i < 40; ++i) m.Advance(0.1, 0.1);
        EXPECT_FLOAT_EQ(p.value, c.end);
        EXPECT_EQ(steps, c.steps);
        EXPECT_TRUE(completed);
    }
}

TEST(Tween, YoyoPlaysTheEaseBackwardsAndInfiniteLoopsNeverComplete) {
    TweenManager m;
    Probe p;
    bool completed = false;
    Tween t = m.To<float>(p.Get(), p.Set(), 1.0f, 1.0)
                  .SetEase(Ease::InQuad)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&] { completed = true; });
    m.Advance(0.5, 0.5);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    // At 1.5 s the way back has half its time left, so the value is again 0.5 squared = 0.25.
    // Easing the way back afresh would give 1 - 0.25 = 0.75.
    m.Advance(1.0, 1.0);  // half way back: the same point of the curve
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    m.Advance(100.0, 100.0);
    t.Complete();  // no effect on an endless tween
    EXPECT_TRUE(t.IsActive());
    // 101.5 s have passed at 1 s a loop, which makes 101 whole loops even though most of them went
    // by in one step.
    EXPECT_EQ(t.CompletedLoops(), 101);
    EXPECT_FALSE(completed);
    // An endless tween has no total length and reports -1, unlike a dead handle, which reports 0.
    EXPECT_EQ(t.Duration(), -1.0);
}

TEST(Tween, RelativeSpeedBasedAndCurveEased) {
    TweenManager m;
    Probe a{2.0f};
    // Speed-based turns the duration argument into units per second. After 0.5 s the value is 2 +
    // 4 * 0.5 = 4, and the end is 2 + 10 = 12.
    a.To(m, 10.0f, 4.0).SetRelative().SetSpeedBased();  // 10 units at 4 per second: 2.5 s
    Probe b;
    b.To(m, 1.0f, 1.0)
        .SetEase(AnimationCurve({{0.0, 0.0, 0.0, 0.0}, {0.5, 1.0, 0.0, 0.0}, {1.0, 0.0, 0.0, 0.0}}));
    m.Advance(0.5, 0.5);
    EXPECT_FLOAT_EQ(a.value, 4.0f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);  // the curve's peak
    m.Advance(2.0, 2.0);
    EXPECT_FLOAT_EQ(a.value, 12.0f);
    // The curve ends at 0, so the finished tween rests on its start value: the end value is not
    // forced when the ease does not arrive there.
    EXPECT_FLOAT_EQ(b.value, 0.0f);
}

TEST(Tween, PauseRewindRestartAndCompleteBeforeStart) {
    TweenManager m;
    Probe p{1.0f};
    // Auto-kill is off so that the handle still works after completion, for the Rewind and Restart
    // below.
    Tween t = p.To(m, 5.0f, 1.0).SetAutoKill(false);
    m.Advance(0.5, 0.5);
    t.Pause();
    m.Advance(0.5, 0.5);
    EXPECT_FLOAT_EQ(p.value, 3.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    // Only played time counts: 0.5 s before the pause and 0.75 s now pass the 1 s duration.
    m.Advance(0.75, 0.75);
    EXPECT_FLOAT_EQ(p.value, 5.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // not auto-killed

    t.Rewind();
    EXPECT_FLOAT_EQ(p.value, 1.0f);  // the captured start, not re-read
    m.Advance(0.5, 0.5);
    EXPECT_FLOAT_EQ(p.value, 1.0f);  // rewound tweens are paused
    t.Restart();
    m.Advance(0.25, 0.25);
    // Restart also lifts the pause left by Rewind: 1 + 4 * 0.25 = 2.
    EXPECT_FLOAT_EQ(p.value, 2.0f);

    Probe q{7.0f};
    int completes = 0;
    Tween late = p.To(m, 0.0f, 1.0);
    late.Kill();
    Tween delayed = q.To(m, 9.0f, 1.0).SetDelay(3.0).OnComplete([&] { ++completes; });
    // The tween is still in its delay and no advance has reached it, yet Complete must write the
    // end value, fire OnComplete and kill it.
    delayed.Complete();
    EXPECT_FLOAT_EQ(q.value, 9.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(delayed.IsActive());
}

TEST(Tween, KilledWhenItsTargetIsDestroyed) {
    TweenManager m;
    auto target = std::make_unique<Object>();
    Probe p;
    int kills = 0;
    Tween t = p.To(m, 1.0f, 1.0).SetTarget(target.get()).OnKill([&] { ++kills; });
    // A paused tween is not played, but it must go with its target too, or it would stay in the
    // manager for good.
    Tween paused = p.To(m, 1.0f, 1.0).SetTarget(target.get()).OnKill([&] { ++kills; });
    paused.Pause();
    m.Advance(0.5, 0.5);
    EXPECT_TRUE(m.IsTweening(target.get()));
    const int writes = p.writes;
    target.reset();
    // After this advance both tweens are gone with their OnKill called, and the setter has not run
    // again, since it might touch what died with the target.
    m.Advance(0.1, 0.1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(paused.IsActive());
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(p.writes, writes);
}

TEST(Tween, KillAndCompleteByTarget) {
    TweenManager m;
    Object a, b;
    Probe pa, pb;
    pa.To(m, 4.0f, 1.0).SetTarget(&a);
    pb.To(m, 4.0f, 1.0).SetTarget(&b);
    Probe forever;
    forever.To(m, 1.0f, 1.0).SetTarget(&a).SetLoops(-1);
    m.Advance(0.25, 0.25);
    // The return values count the tweens acted on. Completing also kills pa's tween, so the Kill
    // that follows finds just the endless one.
    EXPECT_EQ(m.Complete(&a), 1);  // the endless one is left alone
    EXPECT_FLOAT_EQ(pa.value, 4.0f);
    EXPECT_EQ(m.Kill(&a), 1);
    EXPECT_FALSE(m.IsTweening(&a));
    EXPECT_TRUE(m.IsTweening(&b));
    EXPECT_FLOAT_EQ(pb.value, 1.0f);
    // With true, tweens are completed before they are killed, which is why pb jumps from 1 to 4.
    EXPECT_EQ(m.KillAll(true), 1);
    EXPECT_FLOAT_EQ(pb.value, 4.0f);
}

TEST(Tween, CallbacksMayKillCompleteAndCreateTweens) {
    TweenManager m;
    Probe a, b, c, d;
    // Declared ahead of the callbacks, which capture them by reference: tb gets its tween after
    // the lambda is written but before it runs.
    Tween tb, tc;
    int aKills = 0;
    Tween ta = a.To(m, 1.0f, 1.0);
    ta.OnUpdate([&] {
          ta.Kill();  // itself, from its own callback
          tb.Kill();  // a tween later in this pass
          tc = c.To(m, 1.0f, 1.0);
      }).OnKill([&] {
        ++aKills;
        ta.Kill();  // killing again from OnKill is harmless
    });
    tb = b.To(m, 1.0f, 1.0);
    Tween td = d.To(m, 2.0f, 1.0);
    // At 0.5 s d is exactly 1, so the tween completes itself in the middle of its own update and
    // must end on 2.
    td.OnUpdate([&] {
        if (d.value >= 1.0f) td.Complete();
    });
    m.Advance(0.5, 0.5);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(aKills, 1);
    // Tweens are played in the order of creation, so a's callback kills tb before its turn, and it
    // must be skipped although the pass has already begun.
    EXPECT_EQ(b.writes, 0);  // b came after a in this pass
    EXPECT_EQ(c.writes, 0);  // new tweens start in the next pass
    EXPECT_FLOAT_EQ(d.value, 2.0f);
    EXPECT_FALSE(td.IsActive());
    m.Advance(0.5, 0.5);
    EXPECT_FLOAT_EQ(c.value, 0.5f);
    // The single write came before the OnUpdate that killed the tween.
    EXPECT_EQ(a.writes, 1);

    // A tween restarted from its own OnComplete keeps running.
    Probe e;
    Tween te = e.To(m, 1.0f, 1.0).SetAutoKill(false);
    int rounds = 0;
    te.OnComplete([&] {
        // Restarts after the first and second completion only, so three runs of 1 s fit easily in
        // the 5 s played; the third leaves the tween at rest.
        if (++rounds < 3) te.Restart();
    });
    for (int i = 0; i < 10; ++i) m.Advance(0.5, 0.5);
    EXPECT_EQ(rounds, 3);
}

TEST(Tween, ExceptionsAreLoggedAndTheFrameGoesOn) {
    ScopedLogCapture log;
    TweenManager m;
    Probe a, b;
    Tween ta = a.To(m, 1.0f, 0.5).OnComplete([] { throw std::runtime_error("complete went wrong"); });
    // This getter throws when the start value is read, whereas ta fails in a callback, after its
    // value is written.
    Tween broken =
        m.To<float>([]() -> float { throw std::runtime_error("getter went wrong"); }, a.Set(), 1.0f, 1.0);
    b.To(m, 1.0f, 1.0);
    m.Advance(0.5, 0.5);
    EXPECT_TRUE(log->Contains("complete went wrong"));
    EXPECT_TRUE(log->Contains("Tween OnComplete"));
    EXPECT_TRUE(log->Contains("getter went wrong"));
    EXPECT_FALSE(ta.IsActive());      // completed and killed as usual
    EXPECT_FALSE(broken.IsActive());  // a tween that cannot read its value is dropped
    // b was created after both failing tweens, so reaching half way shows that neither exception
    // cut the pass short.
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    m.Advance(0.5, 0.5);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
}

TEST(Tween, DelayedCallsAndValueTweens) {
    TweenManager m;
    std::vector<double> seen;
    int calls = 0;
    m.DelayedCall(0.0, [&] { ++calls; });
    // The last argument makes this call follow unscaled time, the second one given to Advance.
    m.DelayedCall(
        1.0, [&] { ++calls; }, true);
    m.Value(10.0, 20.0, 1.0, [&](double v) { seen.push_back(v); }).SetEase(Ease::Linear);
    m.Advance(0.0, 0.0);
    EXPECT_EQ(calls, 1);  // a zero delay fires at the next advance
    // The two clocks differ here: the value tween follows scaled time and records 15, where
    // unscaled time would give 17.5. The unscaled call stands at 0.75 of its 1 s.
    m.Advance(0.5, 0.75);
    EXPECT_EQ(calls, 1);
    m.Advance(0.5, 0.25);
    EXPECT_EQ(calls, 2);
    // The leading 10 comes from the advance of zero length, which already starts the tween and
    // writes its first value.
    EXPECT_EQ(seen, (std::vector<double>{10.0, 15.0, 20.0}));
}

TEST(Tween, HandlesOutliveTheirManager) {
    // Declared outside the block so that the handle is still there after the manager is destroyed;
    // it must then report inactive, and Kill must do nothing.
    Tween t;
    {
        TweenManager m;
        Probe p;
        t = p.To(m, 1.0f, 1.0);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    t.Kill();
}

}  // namespace
}  // namespace engine::tween
