/*
 * Plays scripted fingers into input actions and checks which callbacks come out, and in which
 * frame. A test builds an asset from JSON, enables it, schedules presses on a ScriptedPointer and
 * runs frames. In the input stage the fixture's callback polls the PointerDevice, the InputSystem
 * feeds the enabled actions, and the listeners added by Record write phase and frame into seen_.
 * Events have to be scheduled for a coming frame, which is what Next supplies.
 */
#include <gtest/gtest.h>

#include "engine/input/input_action_asset.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_pointer.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine::input;

nlohmann::json OneActionAsset(const std::string& interactions, const std::string& groups = "Touchscreen") {
    // The JSON library reads a brace list of pairs that start with a string as an object, and
    // other lists as arrays. The extra braces around the map, the action and the binding therefore
    // make arrays of one element, which the tests index with [0].
    return {{"name", "Test"},
            {"maps",
             {{{"name", "Map"},
               {"actions", {{{"name", "Press"}, {"type", "Button"}}}},
               {"bindings",
                {{{"path", "<Pointer>/press"},
                  {"interactions", interactions},
                  {"groups", groups},
                  {"action", "Press"}}}}}}}};
}

class InputActionTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The early order of -1000 is there so that the device has begun its frame before the
        // system reads it.
        pump_ = engine_->AddStageCallback(
            engine::FrameStage::Input, "test pointer",
            [this] { device_.BeginFrame(engine::Time::FrameCount()); }, -1000);
        system_ = std::make_unique<InputSystem>(*engine_, &device_);
        device_.AddSource(finger_);
        device_.AddSource(otherFinger_);
    }
    void TearDown() override {
        // Taken down in reverse: the system refers to both the engine and the device, and the
        // pump's callback captures this fixture, so both go before the engine does.
        system_.reset();
        pump_.Reset();
        EngineTest::TearDown();
    }
    // Records "<phase> <frame>" for each callback of the action.
    void Record(InputAction& action) {
        // The listeners capture the fixture and a pointer to a string literal, not this local
        // lambda, so they stay valid after Record returns.
        auto add = [&](ActionEvent& e, const char* phase) {
            e.AddListener([this, phase](const InputActionContext&) {
                seen_.push_back(std::string(phase) + " " + std::to_string(engine::Time::FrameCount()));
            });
        };
        add(action.Started(), "started");
        add(action.Performed(), "performed");
        add(action.Canceled(), "canceled");
    }
    // The current frame has already been polled, so the next one is the earliest that can still
    // carry a scripted event.
    uint64_t Next() const { return engine::Time::FrameCount() + 1; }

    PointerDevice device_;
    engine::StageToken pump_;
    std::unique_ptr<InputSystem> system_;
    std::shared_ptr<ScriptedPointer> finger_ = std::make_shared<ScriptedPointer>(1);
    std::shared_ptr<ScriptedPointer> otherFinger_ = std::make_shared<ScriptedPointer>(2);
    std::vector<std::string> seen_;
};

TEST_F(InputActionTest, ATapHeldTooLongIsCanceledWhenItsTimeRunsOut) {
    auto asset = InputActionAsset::FromJson(OneActionAsset("Tap(duration=0.1)"));
    auto& tap = *asset->FindActionMap("Map")->FindAction("Press");
    Record(tap);
    asset->Enable();
    const uint64_t f = Next();
    // At 60 frames a second 6 frames are exactly 0.1 s, and a tap of just that length still
    // counts. The second press passes the limit on its 7th frame, so the cancel is expected at f +
    // 10 + 7 = f + 17, long before the release at f + 30.
    finger_->Tap(f, {1, 1}, 6).Tap(f + 10, {1, 1}, 20);  // 0.1 s: a tap; then a press of a third of a second
    Frames(40);
    const auto at = [&](uint64_t frame) { return std::to_string(frame); };
    EXPECT_EQ(seen_, (std::vector<std::string>{"started " + at(f), "performed " + at(f + 6),
                                               "started " + at(f + 10), "canceled " + at(f + 17)}))
        << "canceled while still held, and the release adds nothing";
}

TEST_F(InputActionTest, OnePointerAtATimeAndOnlyTheChosenDevicesAndGroups) {
    auto asset = InputActionAsset::FromJson(OneActionAsset("Press"));
    auto& press = *asset->FindActionMap("Map")->FindAction("Press");
    Record(press);
    asset->Enable();
    const uint64_t f = Next();
    finger_->Press(f, {1, 1}).Release(f + 4, {1, 1});
    otherFinger_->Press(f + 1, {2, 2}).Release(f + 2, {2, 2});  // a second finger during the first press
    // Runs frames f to f + 5, which takes in the first finger's release at f + 4.
    Frames(6);
    EXPECT_EQ(seen_,
              (std::vector<std::string>{"started " + std::to_string(f), "performed " + std::to_string(f),
                                        "canceled " + std::to_string(f + 4)}));

    struct Case {
        // An empty mask or device list sets no restriction.
        std::optional<std::string> mask;
        std::optional<std::vector<std::string>> devices;
        bool reaches;
    };
    const Case cases[] = {
        {"Touchscreen", std::nullopt, true},
        {"Keyboard&mouse", std::nullopt, false},
        {std::nullopt, std::vector<std::string>{"<Touchscreen>"}, true},
        {std::nullopt, std::vector<std::string>{"<Mouse>"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask.value_or("any group"));
        // The asset stays enabled throughout, so a new mask or device list has to take effect on a
        // live action.
        asset->SetBindingMask(c.mask);
        asset->SetDevices(c.devices);
        // The listeners stay attached from the first part, so earlier records must go before this
        // case is counted.
        seen_.clear();
        finger_->Tap(Next(), {1, 1}, 1);
        Frames(2);
        // A press that gets through reports started, performed and canceled, hence 3. Two frames
        // cover the press and the release one frame later.
        EXPECT_EQ(seen_.size(), c.reaches ? 3u : 0u);
    }
}

TEST_F(InputActionTest, BadDescriptionsFailWithTheirNames) {
    struct Case {
        nlohmann::json description;
        // A piece of text the error must contain, so that whoever wrote the description can find
        // the culprit.
        const char* mentions;
    };
    // These two start from a working asset and spoil one field, so the error can come from nothing
    // else.
    auto unknownAction = OneActionAsset("");
    unknownAction["maps"][0]["bindings"][0]["action"] = "Jump";
    auto badType = OneActionAsset("");
    badType["maps"][0]["actions"][0]["type"] = "Axis";
    // The number cases cover text, trailing characters, nothing at all, and 1e999, which is beyond
    // the largest double, about 1.8e308.
    const Case cases[] = {
        {OneActionAsset("DoubleTap"), "DoubleTap"},
        {OneActionAsset("Tap(duration=-1)"), "positive"},
        {OneActionAsset("Tap(duration=abc)"), "'abc' is not a number"},
        {OneActionAsset("Tap(duration=0.2s)"), "'0.2s' is not a number"},
        {OneActionAsset("Tap(duration=)"), "'' is not a number"},
        {OneActionAsset("Tap(duration=1e999)"), "'1e999' is not a number"},
        {OneActionAsset("Tap(pressPoint=0.5)"), "pressPoint"},
        {unknownAction, "'Jump'"},
        {badType, "'Axis'"},
    };
    for (const auto& c : cases) {
        // Only InputError is caught; an exception of another type fails the test.
        try {
            InputActionAsset::FromJson(c.description);
            ADD_FAILURE() << "accepted: " << c.description.dump();
        } catch (const InputError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST_F(InputActionTest, DisposedAssetsAreNoLongerFed) {
    auto asset = InputActionAsset::FromJson(OneActionAsset("Press"));
    Record(*asset->FindActionMap("Map")->FindAction("Press"));
    asset->Enable();
    // The finger still taps and the listeners are still attached, so an empty record means the
    // action was not fed. Calls on the asset stay valid because the test holds on to it.
    asset->Dispose();
    EXPECT_FALSE(asset->Enabled());
    EXPECT_THROW(asset->Enable(), InputError);
    finger_->Tap(Next(), {1, 1}, 1);
    Frames(2);
    EXPECT_TRUE(seen_.empty());
}

}  // namespace
