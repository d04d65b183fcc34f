// A boss on the HUD's bar: shown once, at the first entry of its chosen state; a fraction of its
// health after each hit; faded at its death.
#include "game/gameplay/world/enemies/boss/boss_progress_bar.h"

#include <gtest/gtest.h>

#include "../behaviour/graph_json.h"
#include "../enemy_fixture.h"
#include "engine/core/game_object.h"
#include "ioc/injector.h"

namespace {

using rumpus::gameplay::world::enemies::BossProgressBar;
using rumpus::gameplay::world::enemies::IBossBarView;
using testing_support::Graph;
using testing_support::Rule;
using testing_support::StateOf;
using testing_support::To;

// Turns each call into a line of text, so a single vector comparison checks the order, the number
// and the arguments of the calls.
class RecordingBar : public IBossBarView {
  public:
    void Show(const std::string& title) override { calls.push_back("Show " + title); }
    void UpdateProgressTo(float value, float seconds) override {
        // std::to_string writes six decimals and substr cuts without rounding: 0.75 becomes
        // "0.750000" and then "0.75", and 0.3 seconds becomes "0.3".
        calls.push_back("Progress " + std::to_string(value).substr(0, 4) + " in " +
                        std::to_string(seconds).substr(0, 3));
    }
    void FadeOut(float seconds) override { calls.push_back("Fade " + std::to_string(seconds).substr(0, 3)); }
    std::vector<std::string> calls;
};

class BossProgressBarTest : public testing_support::EnemyTest {};

TEST_F(BossProgressBarTest, ShownOnceAtTheFirstEntryOfItsStateThenFollowsHealthAndFadesAtDeath) {
    // Wait -> Fight -> Wait -> Fight ...: the bar's state is entered again and again.
    auto doc = EnemyDocument(Graph("Wait", {StateOf("Wait", {To("Fight", Rule("ValidRule"))}),
                                            StateOf("Fight", {To("Wait", Rule("ValidRule"))})}));
    auto& entry = EnemyEntry(doc);
    // With 4 health the first hit of 1 leaves 3/4, the 0.75 expected below, and the second hit of
    // 3 leaves exactly 0.
    entry["components"][0]["health"] = 4;
    entry["components"].push_back({{"type", "BossProgressBar"}, {"state", "Fight"}, {"bossName", "Brute"}});
    auto& enemy = Build(doc);
    // The test keeps the concrete pointer to read the calls, while the component sees the same
    // object through its interface.
    auto bar = std::make_shared<RecordingBar>();
    ioc::Injector injector;
    injector.Bind<IBossBarView>().ToValue(std::static_pointer_cast<IBossBarView>(bar));
    // Injection comes before Init, so the component has its bar by the time the machine first
    // enters "Fight".
    injector.InjectInto(*enemy.GetGameObject().GetComponent<BossProgressBar>());

    enemy.Init();
    // Past the entity's window that refuses hits just after its start.
    Frames(10);
    // The two states keep alternating during these frames, yet a single Show is allowed.
    EXPECT_EQ(bar->calls, (std::vector<std::string>{"Show Brute"}));

    rumpus::gameplay::character::HitInfo hit;
    hit.damage = 1;
    enemy.GetEntity()->TakeHit(hit);
    Frames(10);
    hit.damage = 3;
    enemy.GetEntity()->TakeHit(hit);
    // The killing hit produces two calls in a fixed order: the bar goes to zero first and fades
    // afterwards.
    EXPECT_EQ(bar->calls, (std::vector<std::string>{"Show Brute", "Progress 0.75 in 0.3",
                                                    "Progress 0.00 in 0.3", "Fade 0.3"}));
}

TEST_F(BossProgressBarTest, AStateTheBossDoesNotHaveIsRefusedWhenItStarts) {
    // The machine knows only "Wait", while the component below asks for "Fight".
    auto doc = EnemyDocument(Graph("Wait", {StateOf("Wait", {})}));
    EnemyEntry(doc)["components"].push_back({{"type", "BossProgressBar"}, {"state", "Fight"}});
    auto& enemy = Build(doc);
    ioc::Injector injector;
    // Init is never reached; the exception has to come out of the injection itself.
    EXPECT_THROW(injector.InjectInto(*enemy.GetGameObject().GetComponent<BossProgressBar>()), std::exception);
}

}  // namespace
