// The game scene's three phase cameras as a player sees them: the packaged scene and a level area,
// headless GL, the real switching commands, a screenshot per phase and probes on the area's player.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log_sinks.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/resources/resources.h"
#include "engine/shell/presentation.h"
#include "game/core/core_installer.h"
#include "game/core/framework/module_hooks.h"
#include "game/gameplay/character/cameras/camera_commands.h"
#include "game/gameplay/world/level/level_camera_subject.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "ioc/command_binder.h"
#include "ioc/signal.h"
#include "support/scratch_dir.h"

namespace rumpus::gameplay::cameras {
namespace {

struct ShowHome : ioc::Signal<> {};
struct ShowGame : ioc::Signal<> {};
struct ShowEnd : ioc::Signal<> {};

// The level view of the area placed by hand, as the level view provider would give it.
class PlacedLevel : public world::ILevelViewProvider {
  public:
    world::RumpusLevel* Level() const override {
        return engine::GameObject::FindFirstInScenes<world::RumpusLevel>();
    }
    void PrepareView() override {}
};

class PhaseCamerasScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RegisterGameComponents();
        engine_ = std::make_unique<engine::Engine>();
        engine::shell::PresentationOptions options;
        options.headless = true;
        shots_ = testing_support::ScratchDir("gl");
        options.screenshotPath = (shots_ / "phase_first_frame.png").string();
        options.audio = false;
        presentation_ = engine::shell::CreatePresentation(options);
        presentation_->Attach(*engine_);

        // The game scene without its start-up objects and UI, and a level area where the level
        // parent would place it.
        nlohmann::json scene = engine::Resources::RequireJson("Scenes/Game");
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& o : scene["objects"]) {
            auto name = o.value("name", "");
            if (name != "StartSceneLoader" && name != "GameSceneChecker" && name != "Canvas" &&
                name != "Level")
                kept.push_back(o);
        }
        scene["objects"] = kept;
        auto& game = engine_->Scenes().CreateScene("Game");
        engine::TemplateLoader::Build(scene, &game, nullptr, "Scenes/Game");
        engine::TemplateLoader::Instantiate("Levels/Generated/area_main_01");

        // The cameras get the area's own player through the level view, as in the game.
        controller_ = engine::GameObject::FindFirstInScenes<GameCamerasController>();
        ASSERT_NE(controller_, nullptr);
        rumpus::core::BindEngineServices(injector_);
        injector_.Bind<world::ILevelViewProvider>().ToValue(std::make_shared<PlacedLevel>());
        injector_.Bind<ICameraSubject>().To<world::LevelCameraSubject>().AsSingleton();
        auto subject = injector_.GetInstance<ICameraSubject>();
        ASSERT_NE(subject->Root(), nullptr) << "the area places a player";
        character_ = subject->Root();
        model_ = character_->Find("Model");  // the movement takes it only once the character starts
        ASSERT_NE(model_, nullptr);
        injector_.InjectInto(*controller_);
        commands_.Bind<ShowHome>().To<SwitchToHomeCamera>();
        commands_.Bind<ShowGame>().To<SwitchToGameCamera>();
        commands_.Bind<ShowEnd>().To<SwitchToEndCamera>();
    }
    void TearDown() override {
        presentation_.reset();
        engine_.reset();
    }

    template <class S>
    engine::render::Image Shoot(const std::string& name) {
        injector_.GetInstance<S>()->Dispatch();
        engine_->Run(1);  // the brain takes the new rig in this frame's Cameras stage
        EXPECT_TRUE(engine_->RunUntil([&] { return !controller_->Brain()->IsBlending(); }, 300));
        engine_->Run(30);  // damping settles
        const auto shot = shots_ / name;
        std::filesystem::remove(shot);
        presentation_->RequestScreenshot(shot.string());
        engine_->Run(1);
        EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
        return engine::render::LoadPng(shot);
    }
    // The pixel where the camera sees a world point (rows from the top).
    static glm::ivec2 PixelOf(const glm::vec3& world) {
        glm::vec3 p = engine::render::Camera::Main()->WorldToScreenPoint(world);
        return {static_cast<int>(p.x), 1280 - 1 - static_cast<int>(p.y)};
    }
    // A point of the character's body: its root is at its feet.
    glm::vec3 Body(float height) const { return character_->Position() + glm::vec3(0, height, 0); }
    // The left eye, a small accent-coloured box on the front of the head.
    glm::vec3 Eye() const { return model_->Find("Hips/Spine/Neck/Head/Eye.L")->Position(); }

    static glm::u8vec4 At(const engine::render::Image& image, glm::ivec2 at) {
        EXPECT_TRUE(at.x >= 0 && at.x < image.width && at.y >= 0 && at.y < image.height)
            << at.x << "," << at.y << " is off the screen";
        return image.At(std::clamp(at.x, 0, image.width - 1), std::clamp(at.y, 0, image.height - 1));
    }
    // Lit or in its own shade, the shirt is blue well above red.
    static void ExpectShirt(const engine::render::Image& image, glm::ivec2 at, const char* what) {
        auto c = At(image, at);
        EXPECT_GT(int(c.b), int(c.r) + 40) << what << ": the blue shirt at " << at.x << "," << at.y << " is "
                                           << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    // The yellow eyes have almost no blue; the skin around them and behind the head has plenty.
    static bool IsEye(glm::u8vec4 c) { return int(c.r) > 3 * int(c.b) && int(c.g) > 2 * int(c.b); }

    engine::ScopedLogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::shell::IPresentation> presentation_;
    ioc::Injector injector_;
    ioc::CommandBinder commands_{injector_};
    GameCamerasController* controller_ = nullptr;
    engine::Transform* character_ = nullptr;
    engine::Transform* model_ = nullptr;
    std::filesystem::path shots_;
};

TEST_F(PhaseCamerasScreenshot, HomeFacesTheCharacterGameLooksOverItsShoulderEndSeesItsSide) {
    engine_->Run(2);
    auto home = Shoot<ShowHome>("phase_home.png");
    ASSERT_EQ(home.width, 720);
    ASSERT_EQ(home.height, 1280);
    glm::ivec2 chest = PixelOf(Body(1.3f));
    ExpectShirt(home, chest, "home");
    EXPECT_NEAR(chest.x, 360, 40) << "the character stands in the middle of the portrait screen";
    auto eye = At(home, PixelOf(Eye()));
    EXPECT_TRUE(IsEye(eye)) << "from the front the eyes show: " << int(eye.r) << "," << int(eye.g) << ","
                            << int(eye.b);
    // The home window's title takes the top quarter and its start button the bottom one.
    EXPECT_GT(PixelOf(Body(2.0f)).y, 1280 / 4) << "the head clears the title";
    EXPECT_LT(PixelOf(Body(0.0f)).y, 1280 * 3 / 4) << "the feet clear the start button";
    glm::vec3 homeForward = engine::render::Camera::Main()->GetTransform().Forward();
    EXPECT_LT(homeForward.z, -0.8f) << "the home camera looks back at the character's face";

    auto game = Shoot<ShowGame>("phase_game.png");
    ExpectShirt(game, PixelOf(Body(1.3f)), "game");
    auto back = At(game, PixelOf(Eye()));
    EXPECT_FALSE(IsEye(back)) << "from behind the head hides the eyes";
    const auto& camera = engine::render::Camera::Main()->GetTransform();
    EXPECT_LT(camera.Position().z, character_->Position().z) << "behind";
    EXPECT_GT(camera.Position().y, character_->Position().y + 2.0f) << "and above";
    EXPECT_GT(camera.Forward().z, 0.7f) << "looking the way the character walks";
    glm::ivec2 ahead = PixelOf(character_->Position() + glm::vec3(0, 0, 10));
    EXPECT_LT(ahead.y, PixelOf(character_->Position()).y) << "the way ahead is above the character on screen";

    auto end = Shoot<ShowEnd>("phase_end.png");
    ExpectShirt(end, PixelOf(Body(1.3f)), "end");
    glm::vec3 endForward = engine::render::Camera::Main()->GetTransform().Forward();
    EXPECT_LT(endForward.x, -0.8f) << "the end camera looks at the character's side";
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace rumpus::gameplay::cameras
