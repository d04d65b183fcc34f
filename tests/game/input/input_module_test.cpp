/*
 * Starts an app with the input installer as its only module and follows the shared provider from
 * off, through tap-only mode, to off again when a signal runs the disabling command.
 */
#include <gtest/gtest.h>

#include "game/input/disable_input_command.h"
#include "game/input/input_installer.h"
#include "game/input/player_taps.h"
#include "support/app_fixture.h"

namespace {

using namespace rumpus::input;

class InputModuleTest : public testing_support::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        CopyPackagedContent("Input");
    }
};

// A signal of the test's own, so the command is tried without any level code.
struct LevelEnded : ioc::Signal<> {};

TEST_F(InputModuleTest, InstallsOneSharedProviderThatStartsOffAndTheEndOfALevelTurnsItOff) {
    auto& root =
        StartApp([] { return std::vector{rumpus::core::ModuleEntry::Of<InputInstaller>("InputInstaller")}; });
    EXPECT_TRUE(log_->Contains("Hollowmere.Input"));
    auto& injector = Injector(root);
    auto provider = injector.GetInstance<IInputProvider>();
    EXPECT_EQ(provider, injector.GetInstance<IInputProvider>());
    EXPECT_FALSE(provider->IsEnabled());
    auto taps = injector.GetInstance<IPlayerTaps>();
    // Setting a mode on the taps also switches the provider on, as the next line checks.
    taps->SetMode(InputMode::TapOnly);
    EXPECT_TRUE(provider->IsEnabled());

    root.Context()->GetCommandBinder().Bind<LevelEnded>().To<DisableInputCommand>().InSequence();
    injector.GetInstance<LevelEnded>()->Dispatch();
    EXPECT_FALSE(provider->IsEnabled());
    // The command has to leave both views in agreement: the provider disabled and the mode off.
    EXPECT_EQ(taps->Mode(), InputMode::Off);
}

}  // namespace
