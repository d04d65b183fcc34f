// The game scene's three phase cameras as a player sees them: the packaged scene and a level area,
// headless GL, the real switching commands, a screenshot per phase and probes on the character.
#include <gtest/gtest.h>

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
#include "game/core/framework/module_hooks.h"
#include "game/gameplay/character/cameras/camera_commands.h"
#include "ioc/command_binder.h"
#include "ioc/signal.h"
#include "support/scratch_dir.h"

namespace rumpus::gameplay::cameras {
namespace {

struct ShowHome : ioc::Signal<> {};
struct ShowGame : ioc::Signal<> {};
struct ShowEnd : ioc::Signal<> {};

// The scene's stand-in character: its capsule is the root, its visor the model.
class SceneCharacter : public ICameraSubject {
  public:
    explicit SceneCharacter(engine::Transform& root) : root_(&root) {}
    engine::Transform* Root() override { return root_; }
    engine::Transform* Model() override { return root_->Find("Visor"); }
    void SetInputSpace(engine::Transform*) override {}

  private:
    engine::Transform* root_;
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
        character_ = &engine::GameObject::Find("Character")->GetTransform();
        character_->SetPosition({0, 1, 2});  // a little way into the area, on its floor

        controller_ = engine::GameObject::FindFirstInScenes<GameCamerasController>();
        ASSERT_NE(controller_, nullptr);
        injector_.Bind<ICameraSubject>().ToValue(std::make_shared<SceneCharacter>(*character_));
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
    static void ExpectOrange(const engine::render::Image& image, glm::ivec2 at, const char* what) {
        ASSERT_GE(at.x, 0);
        ASSERT_LT(at.x, image.width);
        ASSERT_GE(at.y, 0);
        ASSERT_LT(at.y, image.height);
        auto c = image.At(at.x, at.y);
        // Lit or in its own shade, the capsule is orange: red well above blue, green between.
        EXPECT_GT(c.r, 80) << what << " at " << at.x << "," << at.y;
        EXPECT_GT(c.r, 2 * c.b) << what << ": the orange capsule";
        EXPECT_GT(c.g, c.b) << what;
    }

    engine::ScopedLogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::shell::IPresentation> presentation_;
    ioc::Injector injector_;
    ioc::CommandBinder commands_{injector_};
    GameCamerasController* controller_ = nullptr;
    engine::Transform* character_ = nullptr;
    std::filesystem::path shots_;
};

TEST_F(PhaseCamerasScreenshot, HomeFacesTheCharacterGameLooksOverItsShoulderEndSeesItsSide) {
    engine_->Run(2);
    auto home = Shoot<ShowHome>("phase_home.png");
    ASSERT_EQ(home.width, 720);
    ASSERT_EQ(home.height, 1280);
    glm::ivec2 centre = PixelOf(character_->Position());
    ExpectOrange(home, centre, "home");
    EXPECT_NEAR(centre.x, 360, 40) << "the character stands in the middle of the portrait screen";
    glm::ivec2 visor = PixelOf(character_->TransformPoint({0, 0.45f, 0.38f}));
    auto v = home.At(visor.x, visor.y);
    EXPECT_LT(v.r, 90) << "from the front the dark visor shows";
    glm::vec3 homeForward = engine::render::Camera::Main()->GetTransform().Forward();
    EXPECT_LT(homeForward.z, -0.8f) << "the home camera looks back at the character's face";

    auto game = Shoot<ShowGame>("phase_game.png");
    ExpectOrange(game, PixelOf(character_->Position()), "game");
    const auto& camera = engine::render::Camera::Main()->GetTransform();
    EXPECT_LT(camera.Position().z, character_->Position().z) << "behind";
    EXPECT_GT(camera.Position().y, character_->Position().y + 2.0f) << "and above";
    EXPECT_GT(camera.Forward().z, 0.7f) << "looking the way the character walks";
    glm::ivec2 ahead = PixelOf(character_->Position() + glm::vec3(0, 0, 10));
    EXPECT_LT(ahead.y, PixelOf(character_->Position()).y) << "the way ahead is above the character on screen";

    auto end = Shoot<ShowEnd>("phase_end.png");
    ExpectOrange(end, PixelOf(character_->Position()), "end");
    glm::vec3 endForward = engine::render::Camera::Main()->GetTransform().Forward();
    EXPECT_LT(endForward.x, -0.8f) << "the end camera looks at the character's side";
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace rumpus::gameplay::cameras
