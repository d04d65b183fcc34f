// Each packaged gun in the character's hands, drawn offscreen from behind and to the side with the
// packaged shooting crate ahead: held, firing (flash and tracers) and, once empty, thrown away
// spinning while the shots push the crate. Pictures go to the test's scratch folder.
#include <gtest/gtest.h>

#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/scene_frame.h"
#include "engine/shell/presentation.h"
#include "game/core/framework/module_hooks.h"
#include "game/gameplay/character/hands/hands_fixture.h"
#include "game/gameplay/character/hands/skins.h"

namespace {

using rumpus::gameplay::hands::HandsType;

// The default skin of every gun, from the packaged skins.
class PackagedWeaponItems : public rumpus::meta::IWeaponItemProvider {
  public:
    std::string CurrentPartItemId(HandsType type) const override {
        // The id is built from the enum's name: Uzi gives w_uzi_default, and GetCustomPartPrefab
        // then makes Skins/Weapons/w_uzi_default of it. A new gun type therefore needs a skin file
        // that follows this pattern.
        return "w_" + Lower(std::string(engine::EnumName(type))) + "_default";
    }
    std::string GetCustomPartPrefab(const std::string& id) const override { return "Skins/Weapons/" + id; }
    std::string GetCustomPartShopModel(const std::string&) const override { return {}; }
    // The reverse of CurrentPartItemId: it builds the id of each type and compares. An id that
    // matches none of them falls back to Pistol and raises no error.
    HandsType GetType(const std::string& id) const override {
        for (const auto& [type, name] : engine::EnumNames<HandsType>::members)
            if (id == CurrentPartItemId(type)) return type;
        return HandsType::Pistol;
    }
    void SwitchCustomPart(HandsType, const std::string&) override {}
    const std::vector<std::string>& UnlockedCustomPartItems() const override { return owned_; }
    // Answers yes for every id although the owned list stays empty, so the two answers don't agree
    // and shouldn't be used together.
    bool IsCustomPartItemUnlocked(const std::string&) const override { return true; }

  private:
    static std::string Lower(std::string s) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold.
        for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    }
    // A member because UnlockedCustomPartItems returns a reference, which a local list would leave
    // dangling.
    std::vector<std::string> owned_;
};

class HandsScreenshotTest : public testing_support::HandsTest {
  protected:
    void SetUp() override {
        HandsTest::SetUp();
        // Comes after the base SetUp and before the first template is loaded, so the paths below
        // are looked up in the packaged content.
        engine::Resources::SetRoot(engine::Resources::PackagedRoot());
        engine::render::RegisterComponents();
        engine::model::RegisterModelHooks();
        rumpus::core::RegisterGameComponents();
        // The packaged templates name the game's layers.
        engine::physics::Layers::SetName(8, "Player");
        engine::physics::Layers::SetName(kWallLayer, "Enemy");
        engine::physics::Layers::SetName(kGlassLayer, "Props");
        // The base fixture's binding has to go first, so that the packaged skins replace it.
        injector_.Unbind<rumpus::meta::IWeaponItemProvider>();
        injector_.Bind<rumpus::meta::IWeaponItemProvider>().To<PackagedWeaponItems>().AsSingleton();
        // Every shot is the packaged tracer, with the packaged sparks.
        engine::GameObject::Destroy(factory_->GetGameObject());
        auto& factory = engine::GameObject::Create("Packaged Bullets")
                            .AddComponent<rumpus::gameplay::weapons::BulletFactory>();
        factory.bullet = "Templates/Bullet";
        factory.damageFx = "Particles/Sparks";
        factory.maxBullets = 16;
        Frames(1);
        injector_.InjectInto(factory);
        factory_ = &factory;
        injector_.Unbind<rumpus::gameplay::weapons::BulletFactory>();
        // Built on an empty owner, this shared pointer only carries the address and never deletes
        // the factory, which belongs to its game object. It doesn't keep the factory alive either,
        // so it must not be used once that object is destroyed.
        injector_.Bind<rumpus::gameplay::weapons::BulletFactory>().ToValue(
            std::shared_ptr<rumpus::gameplay::weapons::BulletFactory>(std::shared_ptr<void>(), factory_));

        engine::shell::PresentationOptions options;
        options.headless = true;
        options.audio = false;
        // The pixel counts the test compares, 20 for the flash and 40 for the thrown gun, go with
        // this picture size. Change them together.
        options.width = 480;
        options.height = 360;
        options.screenshotPath = (testing_support::ScratchDir("gl") / "never.png").string();
        // A frame number the run never reaches, so no picture is taken by itself. The pictures
        // come from the requests in Shot.
        options.screenshotFrame = UINT64_MAX;
        presentation_ = engine::shell::CreatePresentation(options);
        presentation_->Attach(*engine_);
        shots_ = testing_support::ScratchDir("gl");
        auto& camera = engine::GameObject::Create("Main Camera");
        camera.GetTransform().SetPosition({1.6f, 2.1f, -1.8f});
        camera.GetTransform().LookAt({0, 1.2f, 2.0f});
        camera.AddComponent<engine::render::Camera>();
        engine::GameObject::Create("Sun").AddComponent<engine::render::Light>();
    }
    void TearDown() override {
        // Goes before the base TearDown because it is attached to that fixture's engine.
        presentation_.reset();
        engine::model::Model::ClearCache();
        HandsTest::TearDown();
    }
    engine::render::Image Shot(const std::string& name) {
        const auto path = shots_ / (name + ".png");
        presentation_->RequestScreenshot(path.string());
        // The request is only fulfilled by running a frame, so each picture also moves the scene
        // on by one frame.
        Frames(1);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        return engine::render::LoadPng(path);
    }
    // Counts pixels, not channels: one channel more than 24 apart is enough, and a pixel counts
    // once. The values are widened to int before subtracting, since in bytes 10 minus 20 would
    // wrap to 246. The loops follow the size of a, so b must be at least as large.
    static int Differing(const engine::render::Image& a, const engine::render::Image& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (glm::any(glm::greaterThan(glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y))),
                                              glm::ivec4(24))))
                    ++n;
        return n;
    }

    // The flash and the tracers: nothing else in the picture is this bright and warm.
    static int Flashing(const engine::render::Image& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const auto p = image.At(x, y);
                // Blue is not looked at, so a white pixel counts as well. This is why the test
                // compares the number with that of the held picture and doesn't expect zero there.
                if (p.r > 200 && p.g > 170) ++n;
            }
        return n;
    }

    std::unique_ptr<engine::shell::IPresentation> presentation_;
    std::filesystem::path shots_;
};

TEST_F(HandsScreenshotTest, EveryGunHeldFiringAndThrownShowsInThePicture) {
    // The guns share one engine and one scene, so each pass has to remove what it made before the
    // next gun is photographed.
    for (const auto type : {HandsType::Pistol, HandsType::Uzi, HandsType::Shotgun}) {
        const std::string gun(engine::EnumName(type));
        SCOPED_TRACE(gun);
        auto& crate = engine::TemplateLoader::Instantiate("Templates/Props/ShootingCrate");
        crate.GetTransform().SetPosition({0, 0, 6.0f});
        auto& c = MakeCharacter();
        c.GetTransform().SetPosition({0, 1.3f, 0});
        auto& hands = injector_.Get<rumpus::gameplay::hands::HandsSettings>()->GetHands(type);
        auto* weapons = injector_.Get<rumpus::meta::IWeaponItemProvider>().get();
        auto& skin = engine::TemplateLoader::Instantiate(
            weapons->GetCustomPartPrefab(weapons->CurrentPartItemId(type)), &hands.GetTransform());
        // The null stands in the place of a previous skin, as these hands have had none put on
        // yet. The weapon is injected after this and before the hands go to the character.
        hands.ApplySkin(nullptr, *skin.GetComponent<rumpus::gameplay::hands::WeaponSkin>());
        injector_.InjectInto(*hands.Weapon());
        c.SetHands(hands, type);
        // Lets the pose settle, because the held picture is the baseline for both later
        // comparisons.
        Frames(30);
        const auto held = Shot(gun + "_held");
        c.Fire();
        // With the frame that Shot runs itself, the picture is taken on the third frame after the
        // shot, so the flash or tracers must still be visible then.
        Frames(2);
        const auto firing = Shot(gun + "_firing");
        EXPECT_GT(Flashing(firing), Flashing(held) + 20) << "the shot shows its flash and tracers";
        // Spent at the cooldown's pace; the empty gun leaves the hand and flies.
        for (int i = 0; i < 64 && c.HasWeapon(); ++i) {
            c.Fire();
            // Eight frames pass between shots. The limit of 64 shots, 512 frames in all, keeps a
            // gun that never runs empty from hanging the test, and the check after the loop then
            // fails.
            Frames(8);
        }
        EXPECT_FALSE(c.HasWeapon());
        // The crate was put at z 6, so it must have moved more than 0.05 away from the character.
        EXPECT_GT(crate.GetTransform().Position().z, 6.05f) << "the shots push the crate";
        // Gives the thrown gun time to move clear of the hands before it is compared with the held
        // picture.
        Frames(20);
        const auto thrown = Shot(gun + "_thrown");
        EXPECT_GT(Differing(held, thrown), 40) << "the gun is out of the hands";
        engine::GameObject::Destroy(c.GetGameObject());
        engine::GameObject::Destroy(crate);
        Frames(120);  // what was fired and thrown is gone
    }
}

}  // namespace
