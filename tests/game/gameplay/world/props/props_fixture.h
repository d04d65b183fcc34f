#pragma once
// A character on its own with what the level's props ask of the container: the level view with
// a level around the character, the shared input, the level signals and a player at level 7.
#include <memory>

#include "../../character/movement/character_fixture.h"
#include "../switch_input.h"
#include "engine/core/template_loader.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "game/input/input_provider.h"
#include "game/levels/i_level_provider.h"
#include "game/levels/level_signals.h"

namespace testing_support {

class SeventhLevel : public rumpus::levels::ILevelProvider {
  public:
    int32_t CurrentLevelNumber() const override { return 7; }
    std::shared_ptr<const rumpus::levels::Level> CurrentLevel() const override { return nullptr; }
    void MoveToNext() override {}
    void MoveTo(int32_t) override {}
    std::shared_ptr<const rumpus::levels::Level> GetLevelByNumber(int32_t) override { return nullptr; }
};

class OneLevelView : public rumpus::gameplay::world::ILevelViewProvider {
  public:
    rumpus::gameplay::world::RumpusLevel* Level() const override { return level.Get(); }
    void PrepareView() override {}
    engine::Ref<rumpus::gameplay::world::RumpusLevel> level;
};

class PropsTest : public CharacterTest {
  protected:
    using RumpusLevel = rumpus::gameplay::world::RumpusLevel;

    void SetUp() override {
        CharacterTest::SetUp();
        input_ = std::make_shared<SwitchInput>();
        view_ = std::make_shared<OneLevelView>();
        injector_.Bind<rumpus::input::IInputProvider>().ToValue(input_);
        injector_.Bind<rumpus::levels::ILevelProvider>().ToValue(std::make_shared<SeventhLevel>());
        injector_.Bind<rumpus::gameplay::world::ILevelViewProvider>().ToValue(view_);
        injector_.Bind<rumpus::levels::LevelCompleting>().AsSingleton();
        injector_.Bind<rumpus::levels::LevelFailing>().AsSingleton();
        injector_.Bind<rumpus::levels::LevelEnded>().AsSingleton();
        injector_.Bind<engine::RoutineRunner>().ToValue(
            std::shared_ptr<engine::RoutineRunner>(&engine_->Routines(), [](engine::RoutineRunner*) {}));
    }

    // The character, and a level around it whose walk on rails ends at an end point far ahead.
    Character& MakeLevel(glm::vec3 at = glm::vec3(0.0f)) {
        Character& c = MakeCharacter(at);
        auto& end = engine::GameObject::Create("End");
        end.GetTransform().SetPosition({0, 0, 40});
        end.AddComponent<rumpus::core::TriggerSource>();
        auto& root = engine::GameObject::Create("Level");
        auto& level = root.AddComponent<RumpusLevel>();
        engine::LoadContext ctx({&c.GetGameObject(), &end});
        level.Load({{"character", "Player"}, {"levelEndTrigger", "End"}}, ctx);
        injector_.InjectInto(level);
        view_->level = &level;
        return c;
    }

    std::shared_ptr<SwitchInput> input_;
    std::shared_ptr<OneLevelView> view_;
};

}  // namespace testing_support
