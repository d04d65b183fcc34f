// Taps to kicks: the first tap of a level starts the game, held buttons take their taps, and a
// destroyed input lets go of the taps whatever was injected.
#include "game/gameplay/character/movement/player_input.h"

#include <gtest/gtest.h>

#include "character_fixture.h"
#include "game/gameplay/character/movement/enable_only_tap_input_command.h"
#include "game/input/i_held_buttons.h"
#include "game/input/player_taps.h"

namespace {

using rumpus::gameplay::character::PlayerInput;
using rumpus::input::InputMode;

// The shared input with taps raised by the test.
class TapSource : public rumpus::input::IInputProvider {
  public:
    rumpus::input::PointerEvent& OnTap() override { return tap_; }
    // The tests raise nothing but taps, so the remaining pointer events can share one object and
    // the drag events another.
    rumpus::input::PointerEvent& OnPointerDown() override { return other_; }
    rumpus::input::PointerEvent& OnPointerMove() override { return other_; }
    rumpus::input::PointerEvent& OnPointerUp() override { return other_; }
    rumpus::input::DragEvent& OnDragStart() override { return drag_; }
    rumpus::input::DragEvent& OnDrag() override { return drag_; }
    rumpus::input::DragEvent& OnDragEnd() override { return drag_; }
    glm::vec2 PointerPosition() const override { return {}; }
    void Enable() override { enabled_ = true; }
    void Disable() override { enabled_ = false; }
    bool IsEnabled() const override { return enabled_; }
    // A tap is dropped while the source is disabled, and the source starts disabled. No test calls
    // Enable itself, so a tap that arrives also proves that the code under test turned the input
    // on.
    void Tap() {
        if (enabled_) tap_.Dispatch(glm::vec2(100, 100));
    }

  private:
    rumpus::input::PointerEvent tap_, other_;
    rumpus::input::DragEvent drag_;
    bool enabled_ = false;
};

// One IsHeld overrides the function of both button interfaces. The fixture still makes two
// objects, so that fire and shop can be held independently.
struct Held : rumpus::input::IFireButton, rumpus::input::IOpenShopButton {
    bool held = false;
    bool IsHeld() const override { return held; }
};

class PlayerInputTest : public testing_support::CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        source_ = std::make_shared<TapSource>();
        injector_.Bind<rumpus::input::IInputProvider>().ToValue(source_);
        injector_.Bind<rumpus::input::IPlayerTaps>().To<rumpus::input::PlayerTaps>().AsSingleton();
        // A singleton, so that the listener added on the next line and the player input get the
        // same signal. Otherwise switches_ would stay at 0.
        injector_.Bind<rumpus::levels::SwitchingToGame>().AsSingleton();
        injector_.GetInstance<rumpus::levels::SwitchingToGame>()->AddListener([this] { ++switches_; });
        fire_ = std::make_shared<Held>();
        shop_ = std::make_shared<Held>();
        // The value has to be a pointer to the interface being bound, and Held has two of them, so
        // each binding casts to its own.
        injector_.Bind<rumpus::input::IFireButton>().ToValue(
            std::static_pointer_cast<rumpus::input::IFireButton>(fire_));
        injector_.Bind<rumpus::input::IOpenShopButton>().ToValue(
            std::static_pointer_cast<rumpus::input::IOpenShopButton>(shop_));
        taps_ = injector_.GetInstance<rumpus::input::IPlayerTaps>();
    }
    // Puts the input on the character's own object and injects it last, so it relies on the
    // bindings made in SetUp.
    PlayerInput& MakeInput() {
        auto& character = MakeCharacter();
        auto& input = character.GetGameObject().AddComponent<PlayerInput>();
        input.SetCharacter(&character);
        injector_.InjectInto(input);
        return input;
    }

    std::shared_ptr<TapSource> source_;
    std::shared_ptr<Held> fire_, shop_;
    std::shared_ptr<rumpus::input::IPlayerTaps> taps_;
    int switches_ = 0;
};

struct TapCase {
    InputMode mode;
    bool shopHeld;
    bool fireHeld;
    int kicks;
    int switches;
    InputMode next;
};

// In TapOnly mode only the shop button blocks a tap, and in Full mode only the fire button does. A
// tap that gets through in TapOnly kicks, raises the switch once and moves the mode to Full; in
// Full it just kicks. A blocked tap in TapOnly leaves the mode as it was, so the next tap can
// still start the game.
TEST_F(PlayerInputTest, ATapKicksUnlessTheButtonOfItsModeIsHeld) {
    using M = InputMode;
    const TapCase cases[] = {
        {M::TapOnly, false, false, 1, 1, M::Full}, {M::TapOnly, true, false, 0, 0, M::TapOnly},
        {M::TapOnly, false, true, 1, 1, M::Full},  {M::TapOnly, true, true, 0, 0, M::TapOnly},
        {M::Full, false, false, 1, 0, M::Full},    {M::Full, true, false, 1, 0, M::Full},
        {M::Full, false, true, 0, 0, M::Full},     {M::Full, true, true, 0, 0, M::Full},
    };
    auto& input = MakeInput();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.mode)) + (c.shopHeld ? " shop held" : "") +
                     (c.fireHeld ? " fire held" : ""));
        // The mode is set again for each row because an accepted TapOnly tap has left it at Full.
        c.mode == M::TapOnly ? input.EnableOnlyTap() : input.DisableOnlyTap();
        shop_->held = c.shopHeld;
        fire_->held = c.fireHeld;
        // The counters are cleared after the mode change and just before the tap, so they hold
        // this tap's effects alone.
        leg_->kicks = 0;
        switches_ = 0;
        source_->Tap();
        EXPECT_EQ(leg_->kicks, c.kicks);
        EXPECT_EQ(switches_, c.switches);
        EXPECT_EQ(taps_->Mode(), c.next);
    }
}

TEST_F(PlayerInputTest, ADestroyedInputLetsGoOfTheTapsWithoutAJoystick) {
    auto& input = MakeInput();
    input.EnableOnlyTap();
    engine::GameObject::Destroy(input);
    Frames(1);
    // Holding the shop button makes a leftover blocker visible: it would swallow the tap and keep
    // the mode at TapOnly, as in the second row of the table above. Zero switches and kicks show
    // that the input's own listener has gone as well.
    shop_->held = true;
    source_->Tap();
    EXPECT_EQ(switches_, 0);
    EXPECT_EQ(leg_->kicks, 0);
    EXPECT_EQ(taps_->Mode(), InputMode::Full) << "its shop blocker is gone too";
}

TEST_F(PlayerInputTest, GoingHomeTurnsTapsOnInTapOnlyMode) {
    auto& input = MakeInput();
    Frames(1);
    // The command reaches the input through this binding, so it must be in place before the
    // command is injected.
    rumpus::core::ViewBinding<PlayerInput> binding{engine::Ref<PlayerInput>(&input)};
    injector_.Bind<rumpus::core::ViewBinding<PlayerInput>>().ToValue(
        std::make_shared<rumpus::core::ViewBinding<PlayerInput>>(binding));
    // Turned off first, so that finding it enabled afterwards can only be the command's doing.
    source_->Disable();
    rumpus::gameplay::character::EnableOnlyTapInputCommand command;
    injector_.InjectInto(command);
    command.Execute();
    EXPECT_TRUE(source_->IsEnabled());
    EXPECT_EQ(taps_->Mode(), InputMode::TapOnly);
}

}  // namespace
