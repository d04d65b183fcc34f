/*
 * Follows an input script from text to played events. ParseInputScript turns text into actions
 * plus a list of errors, LoadInputScript adds the checks on the file itself, and InputScriptRunner
 * plays the actions as a source of a PointerDevice. The first tests need no engine. The runner
 * test steps the simulated clock and compares the exact frames of taps, keys and screenshots,
 * counted from the first poll.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/time.h"
#include "engine/input/input_script_runner.h"
#include "engine/input/keyboard.h"
#include "engine/render/screen.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine::input;

TEST(InputScript, ReadsEveryActionAndReportsEachBadLineByItsNumber) {
    const InputScript script = ParseInputScript(
        "# a comment\n"
        "\n"
        "  wait 1.5\r\n"
        "tap 360 640\n"
        "tap 10,20\n"
        "key C\n"
        "screenshot shots/home.png\n"
        "jump 3\n"
        "wait\n"
        "wait -1\n"
        "wait 3601\n"
        "wait 1s\n"
        "wait nan\n"
        "tap 1\n"
        "tap -1 5\n"
        "tap 5 99999\n"
        "tap x 5\n"
        "key\n"
        "key A B\n"
        "key \x01\n"
        "screenshot /etc/passwd.png\n"
        "screenshot ../up.png\n"
        "screenshot shot.txt\n"
        "wait 0\n"
        " ,, ,\n");
    ASSERT_EQ(script.actions.size(), 6u);
    EXPECT_EQ(script.actions[0].verb, ScriptVerb::Wait);
    // Exact comparison works because 1.5 has an exact binary form.
    EXPECT_EQ(script.actions[0].seconds, 1.5);
    EXPECT_EQ(script.actions[0].line, 3);
    EXPECT_EQ(script.actions[1].verb, ScriptVerb::Tap);
    EXPECT_EQ(script.actions[1].point, glm::vec2(360, 640));
    EXPECT_EQ(script.actions[2].point, glm::vec2(10, 20));
    EXPECT_EQ(script.actions[3].verb, ScriptVerb::Key);
    EXPECT_EQ(script.actions[3].text, "C");
    EXPECT_EQ(script.actions[4].verb, ScriptVerb::Screenshot);
    EXPECT_EQ(script.actions[4].text, "shots/home.png");
    // Zero is a valid wait; the range includes both of its ends.
    EXPECT_EQ(script.actions[5].line, 24);
    EXPECT_EQ(script.errors, (std::vector<std::string>{
                                 "line 8: unknown action (wait, tap, key, screenshot)",
                                 "line 9: wait takes one number of seconds",
                                 "line 10: wait needs seconds from 0 to 3600",
                                 "line 11: wait needs seconds from 0 to 3600",
                                 "line 12: wait needs seconds from 0 to 3600",
                                 "line 13: wait needs seconds from 0 to 3600",
                                 "line 14: tap takes two numbers: x and y",
                                 "line 15: tap needs pixels from 0 to 16384",
                                 "line 16: tap needs pixels from 0 to 16384",
                                 "line 17: tap needs pixels from 0 to 16384",
                                 "line 18: key takes one name",
                                 "line 19: key takes one name",
                                 "line 20: names are printable characters only",
                                 "line 21: a screenshot is a relative .png path without '..'",
                                 "line 22: a screenshot is a relative .png path without '..'",
                                 "line 23: a screenshot is a relative .png path without '..'",
                                 "line 25: separators without an action",
                             }));
}

TEST(InputScript, SizeLineAndTimeLimitsHold) {
    // Limits this small let a few words of text go past one of them at a time.
    ScriptLimits limits;
    limits.maxBytes = 64;
    limits.maxLines = 3;
    limits.maxLineLength = 12;
    limits.maxWaitSeconds = 10;
    const struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> errors;
        std::size_t actions;
    } cases[] = {
        {"too many bytes", std::string(65, '#'), {"the script is more than 64 bytes"}, 0},
        {"too many lines", "wait 1\nwait 1\nwait 1\nwait 1\n", {"line 4: more than 3 lines"}, 3},
        {"a long line", "tap 1 1       \n", {"line 1: longer than 12 characters"}, 0},
        {"waits adding up", "wait 6\nwait 6\n", {"line 2: the waits add up to more than 10 seconds"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InputScript script = ParseInputScript(c.text, limits);
        EXPECT_EQ(script.errors, c.errors);
        EXPECT_EQ(script.actions.size(), c.actions);
    }
}

class InputScriptFileTest : public testing_support::EngineTest {};

TEST_F(InputScriptFileTest, OnlyARegularFileWithinTheLimitIsRead) {
    const auto dir = testing_support::ScratchDir("script");
    // The temporary streams close at the end of their statements, so the files are complete before
    // they are loaded.
    std::ofstream(dir / "good.txt") << "tap 1 2\n";
    std::ofstream(dir / "large.txt") << std::string(70000, '#');
    EXPECT_EQ(LoadInputScript(dir / "good.txt").actions.size(), 1u);
    // A directory and a missing path get the same message, while 70000 bytes exceed the default
    // limit of 65536.
    const struct Case {
        std::filesystem::path file;
        std::string error;
    } cases[] = {
        {dir, dir.string() + " is not a regular file"},
        {dir / "missing.txt", (dir / "missing.txt").string() + " is not a regular file"},
        {dir / "large.txt", (dir / "large.txt").string() + " is more than 65536 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        try {
            LoadInputScript(c.file);
            // Reached when nothing was thrown.
            ADD_FAILURE() << "read";
        } catch (const ScriptFileError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
}

// The runner on the simulated clock (60 frames a second), polled by a device as the presentation does.
class InputScriptRunnerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The height is needed to turn a script's y into a screen y, so it is set before anything
        // plays.
        engine::render::Screen::SetSize(720, 1280);
        pump_ = engine_->AddStageCallback(engine::FrameStage::Input, "test pointer", [this] {
            // Zero stands for not polled yet, so the first call alone fixes the start that the
            // expected frames are counted from.
            if (!firstFrame_) firstFrame_ = engine::Time::FrameCount();
            // The keyboard begins its frame before the device is polled, because that poll is what
            // drives the runner and its key presses. The other way round, a key pressed by the
            // runner could be lost to the new frame before it is looked up below.
            Keyboard::BeginFrame();
            device_.BeginFrame(engine::Time::FrameCount());
            for (const auto& e : device_.Events())
                log_.push_back({engine::Time::FrameCount(), e.phase, e.position});
            if (Keyboard::WasPressedThisFrame("C")) keyFrames_.push_back(engine::Time::FrameCount());
        });
    }
    struct Seen {
        uint64_t frame;
        PointerPhase phase;
        glm::vec2 position;
        // Lets EXPECT_EQ compare whole logs, with positions matching exactly.
        bool operator==(const Seen&) const = default;
    };
    PointerDevice device_;
    engine::StageToken pump_;
    std::vector<Seen> log_;
    std::vector<uint64_t> keyFrames_;
    uint64_t firstFrame_ = 0;
};

TEST_F(InputScriptRunnerTest, PlaysTapsKeysAndShotsAtTheirFramesAndEndsAfterTheLastWait) {
    // The runner's callback writes here by reference, so the list has to outlive the playing.
    std::vector<std::pair<uint64_t, std::string>> shots;
    auto runner = std::make_shared<InputScriptRunner>(
        ParseInputScript("wait 0.5\nscreenshot a.png\ntap 100 200\ntap 300 400\nkey C\nwait 0.25\n"),
        [&](const std::string& path) { shots.emplace_back(engine::Time::FrameCount(), path); }, 7);
    device_.AddSource(runner);
    // The script needs about 0.75 s, or 45 frames, plus a few for the taps and the key; 200 is a
    // ceiling that keeps a stuck runner from looping forever.
    ASSERT_TRUE(engine_->RunUntil([&] { return runner->Finished(); }, 200));
    // 0.5 s at 60 frames a second is 30 frames. The screen is 1280 high, so the script's y of 200
    // becomes 1080 and 400 becomes 880. The second tap presses in the very frame in which the
    // first is released.
    const uint64_t tap = firstFrame_ + 30;  // half a second after the first poll
    // y counts from the top in the script, from the bottom on the screen.
    EXPECT_EQ(log_, (std::vector<Seen>{{tap, PointerPhase::Press, {100, 1080}},
                                       {tap + 1, PointerPhase::Release, {100, 1080}},
                                       {tap + 1, PointerPhase::Press, {300, 880}},
                                       {tap + 2, PointerPhase::Release, {300, 880}}}));
    // The screenshot takes no frame of its own: it falls in the same frame as the first press.
    EXPECT_EQ(shots, (std::vector<std::pair<uint64_t, std::string>>{{tap, "a.png"}}));
    // The key goes down in the frame of the second tap's release.
    EXPECT_EQ(keyFrames_, (std::vector<uint64_t>{tap + 2}));
    EXPECT_FALSE(Keyboard::IsDown("C")) << "released the frame after";
    // The closing wait of 0.25 s is 15 frames, counted from the key's frame, tap + 2.
    EXPECT_GE(engine::Time::FrameCount(), tap + 2 + 15) << "the last wait is waited out";
}

}  // namespace
