// The game scene's overlay: opaque from the start, fades that complete their callbacks exactly
// once however they are superseded, and the fade commands that hold their sequence meanwhile.
#include "game/wiring/flow/fader.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/wiring/flow/fade_commands.h"
#include "ioc/command_binder.h"
#include "support/engine_fixture.h"

namespace rumpus::wiring {
namespace {

struct Fade : ioc::Signal<> {};
// The binder creates the command itself, so the count is static to let a test read it. It outlives
// a test and has to be reset before use.
struct AfterFade : ioc::Command {
    static inline int count = 0;
    void Execute() override { ++count; }
};

class FaderTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Game");
        auto& object = engine::GameObject::Create("Fader");
        label_ = &engine::GameObject::Create("Label", &object.GetTransform());
        // Inactive while the component is added and set up, so label and fadeTime are in place
        // before the fader comes alive.
        object.SetActive(false);
        fader_ = &object.AddComponent<Fader>();
        fader_->label = label_;
        fader_->fadeTime = 0.5f;  // 30 frames
        object.SetActive(true);
    }
    // Counts the calls of one callback.
    Fader::Callback Counter(int& count) {
        // Holds the count by reference, so the variable must outlive the fade it is passed to.
        return [&count] { ++count; };
    }

    Fader* fader_ = nullptr;
    engine::GameObject* label_ = nullptr;
};

TEST_F(FaderTest, StartsOpaqueAndHidesItsLabelOnlyAfterARealFadeOut) {
    EXPECT_EQ(fader_->Alpha(), 1.0f);
    EXPECT_TRUE(label_->ActiveSelf());
    int out = 0;
    fader_->FadeOut(Counter(out));
    // 20 of the 30 frames: the fade is still running. The 15 below bring it to 35, past its end.
    Frames(20);
    EXPECT_EQ(out, 0);
    EXPECT_GT(fader_->Alpha(), 0.0f);
    EXPECT_TRUE(label_->ActiveSelf());
    Frames(15);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(fader_->Alpha(), 0.0f);
    EXPECT_FALSE(label_->ActiveSelf());

    // Already clear: at once, and the label is left as it is.
    label_->SetActive(true);
    fader_->FadeOut(Counter(out));
    EXPECT_EQ(out, 2);
    EXPECT_TRUE(label_->ActiveSelf());
}

TEST_F(FaderTest, EveryCallbackOfASupersededFadeIsCalledOnceWhenTheLastFadeEnds) {
    struct Case {
        const char* name;
        std::function<void(Fader&, int&)> supersede;
        float alpha;
    };
    const Case cases[] = {
        {"the other way", [](Fader& f, int& n) { f.FadeIn([&n] { ++n; }); }, 1.0f},
        {"the same way", [](Fader& f, int& n) { f.FadeOut([&n] { ++n; }); }, 0.0f},
        {"at once", [](Fader& f, int& n) { f.FadeInQuick(), ++n; }, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to opaque: the second case ends clear, and from there FadeOut would complete at
        // once and leave nothing to supersede.
        fader_->FadeInQuick();
        int first = 0, second = 0;
        fader_->FadeOut(Counter(first));
        // A third of the 30 frames, so the first callback is still pending when the second fade
        // takes over.
        Frames(10);
        c.supersede(*fader_, second);
        Frames(60);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(fader_->Alpha(), c.alpha);
        EXPECT_FALSE(fader_->IsFading());
    }
}

TEST_F(FaderTest, AHeldFadeCommandGoesOnWhenItsFadeIsSuperseded) {
    ioc::Injector injector;
    // The command finds its fader through this binding, as no scene installs one here.
    injector.Bind<core::ViewBinding<Fader>>().ToValue(
        std::make_shared<core::ViewBinding<Fader>>(core::ViewBinding<Fader>{engine::Ref<Fader>(fader_)}));
    ioc::CommandBinder commands(injector);
    // InSequence makes AfterFade wait until FadeOutCommand releases the sequence.
    commands.Bind<Fade>().To<FadeOutCommand>().To<AfterFade>().InSequence();
    AfterFade::count = 0;
    injector.GetInstance<Fade>()->Dispatch();
    Frames(10);
    EXPECT_EQ(AfterFade::count, 0);
    // The empty callback is allowed. This fade replaces the command's own, yet the command must
    // still be released when it ends, within the 40 frames below.
    fader_->FadeIn({});
    Frames(40);
    EXPECT_EQ(AfterFade::count, 1);
}

}  // namespace
}  // namespace rumpus::wiring
