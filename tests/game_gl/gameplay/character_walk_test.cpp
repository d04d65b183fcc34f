// The whole game headless with the packaged content: the home screen waits for a tap, the first
// tap starts the level, the character walks the baked mesh from enemy to enemy (kicking each as
// it comes in reach, as a player would) to the level's end, and the level completes only once it
// is there. Screenshots on the way show the character in the scene and the first enemy it meets.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_pointer.h"
#include "engine/log/log_sinks.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/shell/presentation.h"
#include "game/core/framework/app_root.h"
#include "game/core/framework/module_hooks.h"
#include "game/core/framework/start_scene_loader.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "game/levels/level_signals.h"
#include "ioc/context.h"
#include "support/scratch_dir.h"

namespace {

using rumpus::gameplay::world::RumpusLevel;

class CharacterWalkTest : public ::testing::Test {
  protected:
    // The game as the program runs it; drawn: a real (offscreen) renderer for a screenshot.
    void Boot(bool drawn) {
        drawn_ = drawn;
        rumpus::core::AppRoot::ResetForTesting();
        rumpus::core::StartSceneLoader::ResetForTesting();
        engine::Application::SetPersistentDataPath(testing_support::ScratchDir("walk-data"));
        engine::Application::ResetQuit();
        engine::Prefs::Reload();
        rumpus::core::RegisterGameComponents();
        engine::EngineConfig config;
        config.simulatedClock = true;
        engine_ = std::make_unique<engine::Engine>(config);
        engine::shell::PresentationOptions options;
        options.headless = true;
        options.audio = false;
        // A screenshot path makes the headless run draw; the picture is asked for on the way.
        shot_ = testing_support::ScratchDir("gl") / "character_walk.png";
        std::filesystem::remove(shot_);
        if (drawn_) options.screenshotPath = (shot_.parent_path() / "never.png").string();
        options.screenshotFrame = UINT64_MAX;
        presentation_ = engine::shell::CreatePresentation(options);
        presentation_->Attach(*engine_);
        physics_ = std::make_unique<engine::physics::PhysicsSystem>(*engine_);
        input_ = std::make_unique<engine::input::InputSystem>(*engine_, &presentation_->Pointer());
        pointer_ = std::make_shared<engine::input::ScriptedPointer>();
        presentation_->Pointer().AddSource(pointer_);
    }
    void TearDown() override {
        input_.reset();
        physics_.reset();
        presentation_.reset();
        engine_.reset();
        rumpus::core::AppRoot::ResetForTesting();
        engine::physics::Layers::Reset();
    }
    // Starts the game and waits on the home screen until the level is placed.
    void ReachHome() {
        engine_->Scenes().LoadScene("Splash");
        ASSERT_TRUE(engine_->RunUntil(
            [&] {
                auto* level = Level();
                return level && level->Character() && engine::Time::FrameCount() > 120;
            },
            1200));
    }
    void TapAndWaitForTheStart() {
        auto& injector = ioc::Context::First()->InjectionBinder();
        started_ = injector.GetInstance<rumpus::levels::LevelStarted>()->AddListener([&] { ++starts_; });
        pointer_->Tap(engine::Time::FrameCount() + 2, {360, 900});
        ASSERT_TRUE(engine_->RunUntil([&] { return starts_ > 0; }, 30));
    }
    // The rendered colour at a world point, found through the game camera.
    glm::u8vec4 ColourAt(const engine::render::Image& image, const engine::render::Camera& camera,
                         const glm::vec3& world) const {
        const glm::vec3 p = camera.WorldToScreenPoint(world);
        return image.At(int(p.x), image.height - 1 - int(p.y));
    }
    RumpusLevel* Level() const { return engine::GameObject::FindFirstInScenes<RumpusLevel>(false); }
    float CharacterZ() const { return Level()->Character()->GetTransform().Position().z; }
    // Runs frames until `done`, kicking whenever the leg has something in reach.
    bool KickUntil(const std::function<bool()>& done, int frames) {
        return engine_->RunUntil(
            [&] {
                auto* character = Level()->Character();
                auto* leg = character->Leg();
                if (leg && leg->HasTarget() && leg->CanKick()) character->Kick();
                return done();
            },
            frames);
    }

    bool drawn_ = false;  // set before SetUp's second half by tests that take a picture
    std::filesystem::path shot_;
    engine::ScopedLogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::shell::IPresentation> presentation_;
    std::unique_ptr<engine::physics::PhysicsSystem> physics_;
    std::unique_ptr<engine::input::InputSystem> input_;
    std::shared_ptr<engine::input::ScriptedPointer> pointer_;
    ioc::Connection started_;
    int starts_ = 0;
};

TEST_F(CharacterWalkTest, TheFirstTapSendsTheCharacterToTheEndAndOnlyThenTheLevelCompletes) {
    Boot(false);
    ReachHome();
    int completing = 0;
    auto completed =
        ioc::Context::First()->InjectionBinder().GetInstance<rumpus::levels::LevelCompleting>()->AddListener(
            [&] { ++completing; });

    // Home: placed at the start, standing, waiting for the tap.
    const float startZ = CharacterZ();
    EXPECT_NEAR(startZ, 0.0f, 0.1f);
    engine_->Run(60);
    EXPECT_NEAR(CharacterZ(), startZ, 0.05f) << "nothing walks before the tap";

    TapAndWaitForTheStart();
    auto* leg = Level()->Character()->Leg();
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->GetGameObject().Name(), "Leg default");
    EXPECT_FALSE(leg->CanKick()) << "the first tap kicked: the foot trigger is live";
    ASSERT_TRUE(engine_->RunUntil([&] { return leg->CanKick(); }, 120)) << "and the kick ends";

    // Half way: the walk is on and nothing is complete yet.
    ASSERT_TRUE(KickUntil([&] { return CharacterZ() > 10.0f; }, 600));
    EXPECT_EQ(completing, 0);

    ASSERT_TRUE(KickUntil([&] { return completing > 0; }, 900));
    EXPECT_GT(CharacterZ(), 21.0f) << "completed only once it reached the end";
    EXPECT_EQ(completing, 1);
    engine_->Run(30);
    EXPECT_EQ(completing, 1);
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

}  // namespace

// The game camera frames the walking character from behind and above.
TEST_F(CharacterWalkTest, TheWalkingCharacterIsSeenInTheGameScene) {
    Boot(true);
    ReachHome();
    TapAndWaitForTheStart();
    // Well along the corridor, with the game camera settled behind the character.
    ASSERT_TRUE(KickUntil([&] { return CharacterZ() > 14.0f; }, 600));
    auto& body = Level()->Character()->GetTransform();
    auto* camera = engine::GameObject::FindFirstInScenes<engine::render::Camera>(false);
    ASSERT_NE(camera, nullptr);
    presentation_->RequestScreenshot(shot_.string());
    engine_->Run(1);
    ASSERT_TRUE(std::filesystem::exists(shot_));
    EXPECT_LT(camera->GetTransform().Position().z, body.Position().z) << "behind it";
    EXPECT_GT(camera->GetTransform().Position().y, body.Position().y + 1.0f) << "above it";

    const auto image = engine::render::LoadPng(shot_);
    // The shirt (blue) at the chest, the floor (green-grey) beside the feet.
    const auto shirt = ColourAt(image, *camera, body.Position() + glm::vec3(0, 1.3f, 0));
    EXPECT_GT(int(shirt.b), int(shirt.r) + 40)
        << "the shirt is blue: " << int(shirt.r) << "," << int(shirt.g) << "," << int(shirt.b);
    const auto floor = ColourAt(image, *camera, body.Position() + glm::vec3(1.5f, 0, 0));
    EXPECT_LT(int(floor.b), int(floor.g))
        << "floor beside it: " << int(floor.r) << "," << int(floor.g) << "," << int(floor.b);
}

// The first enemy of the level as the player meets it: in the frame ahead of the character, its
// shirt (one of the kicker's warm reds) rendered where the camera puts its chest.
TEST_F(CharacterWalkTest, TheFirstEnemyIsSeenAheadOfTheCharacter) {
    Boot(true);
    shot_ = shot_.parent_path() / "first_enemy.png";
    std::filesystem::remove(shot_);
    ReachHome();
    TapAndWaitForTheStart();
    auto* camera = engine::GameObject::FindFirstInScenes<engine::render::Camera>(false);
    ASSERT_NE(camera, nullptr);
    const auto enemies = Level()->Enemies();
    ASSERT_FALSE(enemies.empty());
    auto* enemy = enemies.front();
    auto& body = Level()->Character()->GetTransform();
    const glm::vec3 chestHeight(0, 1.3f, 0);
    // Close enough to be large in the picture, before it has seen the character and turned to fight.
    ASSERT_TRUE(engine_->RunUntil(
        [&] {
            const glm::vec3 p = camera->WorldToScreenPoint(enemy->GetTransform().Position() + chestHeight);
            const bool inFrame = p.z > 0 && p.x > 20 && p.y > 20 &&
                                 p.x < float(engine::render::Screen::Width()) - 20 &&
                                 p.y < float(engine::render::Screen::Height()) - 20;
            return inFrame && glm::distance(body.Position(), enemy->GetTransform().Position()) < 5.0f;
        },
        600));
    presentation_->RequestScreenshot(shot_.string());
    engine_->Run(1);
    ASSERT_TRUE(std::filesystem::exists(shot_));
    const auto image = engine::render::LoadPng(shot_);

    const auto shirt = ColourAt(image, *camera, body.Position() + chestHeight);
    EXPECT_GT(int(shirt.b), int(shirt.r) + 40)
        << "the character's shirt is blue: " << int(shirt.r) << "," << int(shirt.g) << "," << int(shirt.b);
    const auto foe = ColourAt(image, *camera, enemy->GetTransform().Position() + chestHeight);
    EXPECT_GT(int(foe.r), int(foe.g) + 25)
        << "the enemy's shirt is warm: " << int(foe.r) << "," << int(foe.g) << "," << int(foe.b);
    EXPECT_GT(int(foe.r), int(foe.b) + 25)
        << "the enemy's shirt is warm: " << int(foe.r) << "," << int(foe.g) << "," << int(foe.b);
    EXPECT_FALSE(enemy->IsDead());
}
