// Each packaged leg kicking, drawn offscreen from the side next to an enemy: a picture at rest
// and one mid-kick per leg in the test's scratch folder. The kick must change the picture where
// the leg is (the pose, the bolt, the bullets, the projectile).
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/shell/presentation.h"
#include "game/gameplay/character/legs/legs_fixture.h"

namespace {

class LegKickScreenshotTest : public testing_support::LegTest {
  protected:
    void SetUp() override {
        LegTest::SetUp();
        engine::shell::PresentationOptions options;
        options.headless = true;
        options.audio = false;
        options.width = 480;
        options.height = 360;
        options.screenshotPath = (testing_support::ScratchDir("gl") / "never.png").string();
        options.screenshotFrame = UINT64_MAX;
        presentation_ = engine::shell::CreatePresentation(options);
        presentation_->Attach(*engine_);
        shots_ = testing_support::ScratchDir("gl");
        auto& camera = engine::GameObject::Create("Main Camera");
        camera.GetTransform().SetPosition({3.5f, 1.2f, 1.2f});
        camera.GetTransform().LookAt({0, 0.6f, 1.0f});
        camera.AddComponent<engine::render::Camera>();
        engine::GameObject::Create("Sun").AddComponent<engine::render::Light>();
        model_->SetPosition({0, 1.0f, 0});  // the hip socket of the character
    }
    void TearDown() override {
        presentation_.reset();
        LegTest::TearDown();
    }
    engine::render::Image Shot(const std::string& name) {
        const auto path = shots_ / (name + ".png");
        presentation_->RequestScreenshot(path.string());
        Frames(1);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        return engine::render::LoadPng(path);
    }
    static int Differing(const engine::render::Image& a, const engine::render::Image& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (glm::any(glm::greaterThan(glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y))),
                                              glm::ivec4(24))))
                    ++n;
        return n;
    }

    std::unique_ptr<engine::shell::IPresentation> presentation_;
    std::filesystem::path shots_;
};

TEST_F(LegKickScreenshotTest, EveryLegsKickShowsInThePicture) {
    struct Case {
        const char* id;
        double seconds;  // after the tap: the strike, the bolt, the burst, the projectile in flight
    };
    const Case cases[] = {{"default", 0.28},
                          {"leg_blade", 0.15},
                          {"leg_lightning", 0.2},
                          {"leg_gun", 0.4},
                          {"leg_annihilator", 0.45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto& factory = MakeFactory();
        factory.bullet = "Bullets/PlayerBullet";
        auto& leg = PackagedLeg(c.id);
        auto& enemy = MakeEnemy({0, 0, 3.5f}, 100, false);
        const auto rest = Shot(std::string(c.id) + "_rest");
        leg.Kick();
        Frames(static_cast<int>(c.seconds * 60.0) - 1);
        const auto kick = Shot(std::string(c.id) + "_kick");
        EXPECT_GT(Differing(rest, kick), 300) << "the kick changes the picture";
        for (auto* o : {&leg.GetGameObject(), &enemy.GetGameObject(), &factory.GetGameObject()})
            engine::GameObject::Destroy(*o);
        targets_->all.clear();
        Frames(60);  // what was fired is gone
    }
}

}  // namespace
