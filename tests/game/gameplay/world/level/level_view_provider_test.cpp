// The level view of the placed area: none before the first preparation, the same view and
// character for a kept area, the new one's once the area is rebuilt; and the level's walk to
// its end.
#include "game/gameplay/world/level/level_view_provider.h"

#include <gtest/gtest.h>

#include "../../../levels/levels_fixture.h"
#include "engine/core/game_object.h"
#include "game/core/framework/module_hooks.h"
#include "game/gameplay/world/level/level_view_commands.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "ioc/command_binder.h"

namespace rumpus::gameplay::world {
namespace {

// An area whose root is the level view, with a character below it.
nlohmann::json LevelAreaDocument(const std::string& areaId) {
    // The start is turned by 90 degrees about y, which swings forward from +z to +x; the placement
    // test checks that direction. The level view sits on the same root object as the PrefabArea.
    return {{"name", areaId},
            {"components",
             {{{"type", "PrefabArea"}, {"areaId", areaId}},
              {{"type", "RumpusLevel"}, {"character", "Player"}, {"startPoint", "Start"}}}},
            {"children",
             {{{"name", "Player"}, {"components", {{{"type", "Character"}}}}},
              {{"name", "Start"}, {"transform", {{"position", {1, 0, 2}}, {"rotation", {0, 90, 0}}}}}}}};
}

class LevelViewTest : public testing_support::LevelsTest {
  protected:
    void SetUp() override {
        LevelsTest::SetUp();
        // The three files differ only in name and areaId. They must be written before a level is
        // built from them.
        for (const char* area : {"area_t", "area_m", "area_boss"})
            WriteJson("Levels/Generated/" + std::string(area) + ".json", LevelAreaDocument(area));
        core::RegisterGameComponents();
        engine_->Scenes().CreateScene("Game");
        parent_ = &engine::GameObject::Create("Level").AddComponent<levels::PrefabLevelParent>();
        // The parent is created in code here, so it is injected by hand before use.
        injector_.InjectInto(*parent_);
        injector_.Bind<core::ViewBinding<levels::PrefabLevelParent>>().ToValue(
            std::make_shared<core::ViewBinding<levels::PrefabLevelParent>>(
                core::ViewBinding<levels::PrefabLevelParent>{
                    engine::Ref<levels::PrefabLevelParent>(parent_)}));
        injector_.Bind<ILevelViewProvider>().To<LevelViewProvider>().AsSingleton();
        // Fetched last, once the bindings above are in place.
        provider_ = injector_.GetInstance<ILevelViewProvider>();
    }
    // The order matters: the new area must be under the parent before PrepareView looks for its
    // view.
    void Place(int32_t number) {
        parent_->SetLevel(injector_.GetInstance<levels::ILevelBuilder>()->BuildLevel(number).get());
        provider_->PrepareView();
    }

    levels::PrefabLevelParent* parent_ = nullptr;
    std::shared_ptr<ILevelViewProvider> provider_;
};

TEST_F(LevelViewTest, AKeptAreaKeepsItsViewAndARebuiltOneGivesTheNewView) {
    EXPECT_EQ(provider_->Level(), nullptr);
    Place(2);
    // A Ref and not a plain pointer, because it turns empty when the view is destroyed, which the
    // last check of this test reads.
    engine::Ref<RumpusLevel> first = provider_->Level();
    ASSERT_TRUE(first);
    ASSERT_NE(first->Character(), nullptr);
    engine::Ref<character::Character> firstCharacter = first->Character();

    Place(3);  // same area, not played: kept
    EXPECT_EQ(provider_->Level(), first.Get());
    EXPECT_EQ(provider_->Level()->Character(), firstCharacter.Get());

    // Starting the level is what marks the area as played. Without it the second Place(3) would
    // keep the area, as the first one did.
    Dispatch<levels::LevelStarted>();
    Place(3);  // played: rebuilt
    ASSERT_NE(provider_->Level(), nullptr);
    EXPECT_NE(provider_->Level(), first.Get());
    EXPECT_NE(provider_->Level()->Character(), firstCharacter.Get());
    // The old view is gone only after a frame, so the Ref is tested after this one.
    Frames(1);
    EXPECT_FALSE(first);
}

TEST_F(LevelViewTest, PreparingTheViewPlacesTheCharacterAtTheStartFacingItsForward) {
    Place(2);
    auto* character = provider_->Level()->Character();
    // Moves the character off the start first, so that the position check cannot pass without the
    // command doing its work.
    character->GetTransform().SetPosition({5, 0, 9});
    PrepareLevelViewCommand command;
    injector_.InjectInto(command);
    command.Execute();
    EXPECT_EQ(character->GetTransform().Position(), glm::vec3(1, 0, 2));
    const glm::vec3 forward = character->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace rumpus::gameplay::world

namespace rumpus::gameplay::world {
namespace {

// Records whether the level was asked to move its character on.
class RecordingLevelView : public ILevelViewProvider {
  public:
    // With no level there is no character to move, so the test below sees only how long the
    // command holds its sequence.
    RumpusLevel* Level() const override { return nullptr; }
    void PrepareView() override {}
};

class RailsCommandTest : public testing_support::EngineTest {};

struct Go : ioc::Signal<> {};
struct After : ioc::Command {
    // Static because the binder creates the command and the test has no handle on it. It outlives
    // a test, so it is set back to 0 before use.
    static inline int ran = 0;
    void Execute() override { ++ran; }
};

TEST_F(RailsCommandTest, HoldsItsSequenceForTheSlowMotionThenReleasesIt) {
    ioc::Injector injector;
    ioc::CommandBinder binder(injector);
    auto config = std::make_shared<configs::RumpusConfig>();
    config->Slowmo.SlowmoDuration = 0.5f;
    injector.Bind<configs::RumpusConfig>().ToValue(config);
    injector.Bind<ILevelViewProvider>().ToValue(
        std::static_pointer_cast<ILevelViewProvider>(std::make_shared<RecordingLevelView>()));
    After::ran = 0;
    injector.Bind<Go>().AsSingleton();
    // InSequence makes After wait until the first command lets go.
    binder.Bind<Go>().To<MoveCharacterOnRailsCommand>().To<After>().InSequence();
    injector.GetInstance<Go>()->Dispatch();
    Frames(20);  // a third of a second of real time
    EXPECT_EQ(After::ran, 0);
    // 20 + 15 = 35 frames are about 0.58 s, past the 0.5 s of slow motion, while the first 20 were
    // only 0.33 s.
    Frames(15);
    EXPECT_EQ(After::ran, 1);
}

}  // namespace
}  // namespace rumpus::gameplay::world
