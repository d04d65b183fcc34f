/*
 * Raises SIGINT and SIGTERM in the test process and checks that the run stops after one more whole
 * frame. While a StopSignals object lives, a signal only sets a flag; the frame that follows leads
 * to the quit request, the exit code and one log line. By then the earlier handler is back, so a
 * second signal gets that handler's treatment.
 */
#include "engine/platform/stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

class StopSignalsTest : public testing_support::EngineTest {};

// Returns the installed handler; sigaction with a null new action reads it without changing it.
void (*CurrentHandler(int signal))(int) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

TEST_F(StopSignalsTest, ASignalEndsTheRunAfterTheNextWholeFrame) {
    // The exit codes are 128 plus the signal number: 128 + 2 = 130 and 128 + 15 = 143.
    const struct Case {
        int signal;
        int exitCode;
        const char* line;
    } cases[] = {{SIGINT, 130, "SIGINT received: the run ends after this frame"},
                 {SIGTERM, 143, "SIGTERM received: the run ends after this frame"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The quit request is static state, so the one left by the previous case has to be
        // cleared.
        engine::Application::ResetQuit();
        log_->Clear();
        const auto before = CurrentHandler(c.signal);
        int endsOfFrame = 0;
        auto token =
            engine_->AddStageCallback(engine::FrameStage::EndOfFrame, "test", [&] { ++endsOfFrame; });
        {
            engine::StopSignals stop(*engine_);
            Frames(2);
            EXPECT_FALSE(engine::Application::QuitRequested());
            std::raise(c.signal);  // the process goes on: only a flag is set
            const uint64_t frame = engine::Time::FrameCount();
            endsOfFrame = 0;
            // Far more frames than can run, so the count of one shows that the loop stopped
            // itself.
            Frames(100);
            EXPECT_EQ(engine::Time::FrameCount(), frame + 1) << "one more frame, then the loop stops";
            EXPECT_EQ(endsOfFrame, 1) << "that frame's end-of-frame work ran";
            EXPECT_TRUE(engine::Application::QuitRequested());
            EXPECT_EQ(engine::Application::ExitCode(), c.exitCode);
            EXPECT_EQ(stop.Received(), c.signal);
            EXPECT_EQ(log_->Count(c.line), 1);
            EXPECT_EQ(CurrentHandler(c.signal), before) << "a second signal is not held back";
        }
        EXPECT_EQ(CurrentHandler(c.signal), before);
    }
    engine::Application::ResetQuit();
}

}  // namespace
