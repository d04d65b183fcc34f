/*
 * Runs the window faders frame by frame and checks what they leave behind: position, scale, alpha
 * and the completion callbacks. A table of cases puts each fader on a fresh panel and takes it
 * through FadeIn and then FadeOut, at a stopped and at a normal time scale. A second test
 * interrupts one fade with another and checks the order of the callbacks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/bump_cross_fader.h"
#include "game/ui/clouds_fader.h"
#include "game/ui/move_faders.h"
#include "support/engine_fixture.h"

namespace {

using namespace rumpus::ui;

class FadersTest : public testing_support::EngineTest {
  protected:
    // The panel rests away from the origin, so a fader that ends at zero instead of the position
    // it started from fails the checks.
    engine::GameObject& Panel() {
        auto& o = engine::GameObject::Create("Panel");
        o.AddComponent<engine::ui::RectTransform>().anchoredPosition = {10.0f, 20.0f};
        return o;
    }
};

struct FaderCase {
    const char* name;
    std::function<UiFader&(engine::GameObject&)> add;
    bool withClouds;
    int frames;  // enough for the fade at 60 frames a second
};

// Every window fader ends in its rest state whatever the time scale: a paused game still opens
// and closes its windows.
TEST_F(FadersTest, EachFaderEndsAtRestAtTimeScaleZeroAndOne) {
    // Twenty frames are a third of a second and seventy a little over one second. The default
    // fader, and the clouds fader in a scene without clouds, get a single frame because they have
    // nothing to wait for.
    const std::vector<FaderCase> cases = {
        {"default", [](auto& o) -> UiFader& { return o.template AddComponent<DefaultFader>(); }, false, 1},
        {"bottom up",
         [](auto& o) -> UiFader& {
             auto& f = o.template AddComponent<BottomUpFader>();
             f.delta = 500.0f;
             return f;
         },
         false, 20},
        {"right left",
         [](auto& o) -> UiFader& {
             auto& f = o.template AddComponent<RightLeftFader>();
             f.delta = 300.0f;
             f.invert = true;
             return f;
         },
         false, 20},
        {"bump cross", [](auto& o) -> UiFader& { return o.template AddComponent<BumpCrossFader>(); }, false,
         20},
        {"clouds", [](auto& o) -> UiFader& { return o.template AddComponent<CloudsFader>(); }, true, 70},
        {"clouds absent", [](auto& o) -> UiFader& { return o.template AddComponent<CloudsFader>(); }, false,
         1},
    };
    for (double scale : {0.0, 1.0})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at time scale " + std::to_string(scale));
            TearDown();
            SetUp();
            engine_->Scenes().CreateScene("Game");
            // Set after SetUp, so the scale applies to the engine this case runs on.
            engine::Time::SetTimeScale(scale);
            CloudsTransition* clouds = nullptr;
            if (c.withClouds) clouds = &engine::GameObject::Create("Clouds").AddComponent<CloudsTransition>();
            auto& panel = Panel();
            UiFader& fader = c.add(panel);
            auto& rect = *panel.GetComponent<engine::ui::RectTransform>();

            // A counter and not a flag, so a callback that runs twice fails as well.
            int in = 0;
            fader.FadeIn([&] { ++in; });
            if (clouds) {
                EXPECT_FALSE(panel.ActiveSelf()) << "hidden behind the clouds";
                EXPECT_TRUE(clouds->IsOn());
            }
            Frames(c.frames);
            EXPECT_EQ(in, 1);
            EXPECT_TRUE(panel.ActiveSelf());
            EXPECT_EQ(rect.anchoredPosition, glm::vec2(10.0f, 20.0f));
            EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 1.0f);
            // Not every fader puts a CanvasGroup on the panel, so alpha is checked only where
            // there is one.
            if (auto* group = panel.GetComponent<engine::ui::CanvasGroup>()) {
                EXPECT_FLOAT_EQ(group->alpha, 1.0f);
            }
            if (clouds) {
                EXPECT_FALSE(clouds->IsOn());
            }

            int out = 0;
            fader.FadeOut([&] { ++out; });
            Frames(c.frames);
            EXPECT_EQ(out, 1);
            EXPECT_EQ(rect.anchoredPosition, glm::vec2(10.0f, 20.0f)) << "moving faders put the panel back";
            // The bump fader differs from the others in its closed state: it leaves the panel at
            // 0.9 of its size and fully transparent.
            if (auto* bump = dynamic_cast<BumpCrossFader*>(&fader)) {
                (void)bump;
                EXPECT_NEAR(panel.GetTransform().LocalScale().x, 0.9f, 1e-4f);
                EXPECT_FLOAT_EQ(panel.GetComponent<engine::ui::CanvasGroup>()->alpha, 0.0f);
            }
        }
}

TEST_F(FadersTest, AFadeSupersededByAnotherCompletesWithIt) {
    auto& panel = Panel();
    auto& fader = panel.AddComponent<BottomUpFader>();
    fader.delta = 400.0f;
    std::vector<std::string> calls;
    fader.FadeIn([&] { calls.push_back("in"); });
    // Three frames leave the first fade unfinished. FadeOut then takes over, holds back the "in"
    // callback, and once it ends both run in the order the fades were asked for.
    Frames(3);
    fader.FadeOut([&] { calls.push_back("out"); });
    EXPECT_TRUE(calls.empty()) << "nothing ends before the new fade does";
    Frames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out"}));
    EXPECT_FALSE(fader.IsFading());
}

}  // namespace
