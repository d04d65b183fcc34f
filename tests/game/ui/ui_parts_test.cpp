/*
 * Covers the parts around the windows themselves: which folder each kind of asset is loaded from,
 * the anchors worked out for a screen's safe area, the debug page that opens templates by name,
 * and UI roots built from scene data. The tests that load something write small JSON templates
 * into the content folder and go through the builder, the icon registry or the template loader.
 * The safe area test calls a static function and needs no engine.
 */
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/core/template_loader.h"
#include "engine/resources/resources.h"
#include "game/ui/icons.h"
#include "game/ui/safe_area_scaler.h"
#include "game/ui/ui_debug_view.h"
#include "ui_fixture.h"

namespace {

using rumpus::ui::Icons;

// Icons::Register is given only this type, finds the asset named TestIcons and fills the set
// through Read. A missing "coin" key makes at() throw.
struct TestIcons {
    std::string coin;
    void Read(const nlohmann::json& asset) { coin = asset.at("coin").get<std::string>(); }
};

class UiPartsTest : public testing_support::UiTest {
  protected:
    void TearDown() override {
        // Registered icon sets are held statically, so they would otherwise stay registered for
        // the next test.
        Icons::ResetForTesting();
        UiTest::TearDown();
    }
};

class FolderWindow : public rumpus::ui::Window {};

// "UI/" and "Ui/Icons/" are two folders here: each kind of asset is found only in its own.
TEST_F(UiPartsTest, WindowsLoadFromUiAndIconSetsFromUiIcons) {
    // The registered name has to equal the component type that WriteWindow puts in the template.
    engine::Registry::Register<FolderWindow>("FolderWindow");
    WriteWindow("FolderWindow");
    WriteJson("Ui/Icons/TestIcons", {{"coin", "Ui/Icons/coin"}});
    EXPECT_NO_THROW(builder_->CreateWindow<FolderWindow>());
    EXPECT_EQ(Icons::Register<TestIcons>().coin, "Ui/Icons/coin");
    EXPECT_EQ(Icons::Get<TestIcons>().coin, "Ui/Icons/coin");

    // The same names in the other folder are not found.
    std::filesystem::remove_all(content_ / "Ui");
    std::filesystem::remove_all(content_ / "UI");
    WriteJson("UI/Icons/TestIcons", {{"coin", "wrong folder"}});
    WriteJson("Ui/FolderWindow", {{"name", "FolderWindow"}});
    // Both assets were loaded above. Unless the template cache and the icon registry are emptied,
    // the calls below could be answered from memory and would say nothing about the folders.
    rumpus::ui::UiBuilder::ClearTemplateCacheForTesting();
    Icons::ResetForTesting();
    EXPECT_THROW(Icons::Register<TestIcons>(), rumpus::ui::IconSetError);
    EXPECT_THROW(builder_->CreateWindow<FolderWindow>(), rumpus::ui::WindowNotFoundError);
    EXPECT_THROW(Icons::Get<TestIcons>(), rumpus::ui::IconSetError)
        << "a failed registration registers nothing";
}

TEST_F(UiPartsTest, ThePackagedWindowsAndIconsAreInTheirFolders) {
    const auto root = engine::Resources::PackagedRoot();
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "UI" / "DemoWindow.json"));
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "UI" / "InfoPopUp.json"));
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "Ui" / "Icons" / "DefaultIcons.json"));
    // Needs a file system that tells upper from lower case, as Ui/Icons does exist.
    EXPECT_FALSE(std::filesystem::exists(root / "UI" / "Icons"));
}

TEST(SafeAreaScaler, AnchorsFollowTheSafeAreaWithTheBottomInsetCapped) {
    struct Case {
        const char* name;
        // Left, bottom, width and height in pixels, with y counted from the bottom of the screen.
        glm::vec4 safe;
        glm::vec2 screen;
        std::optional<glm::vec4> anchors;  // min x, min y, max x, max y
    };
    // Each edge is divided by the screen size. For the small home bar the bottom is 30 / 2000 =
    // 0.015 and the top (30 + 1870) / 2000 = 0.95. For the big one the bottom inset of 100 is cut
    // to 40, giving 0.02, while the top still uses the full inset: (100 + 1800) / 2000 = 0.95. A
    // screen with a zero side gives no anchors, as there is nothing to divide by.
    const std::vector<Case> cases = {
        {"whole screen", {0, 0, 1000, 2000}, {1000, 2000}, glm::vec4(0, 0, 1, 1)},
        {"notch at the top", {0, 0, 1000, 1900}, {1000, 2000}, glm::vec4(0, 0, 1, 0.95f)},
        {"small home bar kept", {0, 30, 1000, 1870}, {1000, 2000}, glm::vec4(0, 0.015f, 1, 0.95f)},
        {"big home bar capped at 40", {0, 100, 1000, 1800}, {1000, 2000}, glm::vec4(0, 0.02f, 1, 0.95f)},
        {"side insets", {50, 0, 900, 2000}, {1000, 2000}, glm::vec4(0.05f, 0, 0.95f, 1)},
        {"no screen size yet", {0, 0, 0, 0}, {0, 0}, std::nullopt},
        {"zero height", {0, 0, 1000, 0}, {1000, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = rumpus::ui::SafeAreaScaler::AnchorsFor(c.safe, c.screen);
        // Stops the test on a mismatch, so that past the next line both values are known to be
        // present.
        ASSERT_EQ(a.has_value(), c.anchors.has_value());
        if (!a) continue;
        EXPECT_NEAR(a->min.x, c.anchors->x, 1e-5f);
        EXPECT_NEAR(a->min.y, c.anchors->y, 1e-5f);
        EXPECT_NEAR(a->max.x, c.anchors->z, 1e-5f);
        EXPECT_NEAR(a->max.y, c.anchors->w, 1e-5f);
    }
}

}  // namespace

namespace {

class UiDebugPageTest : public testing_support::UiTest {};

TEST_F(UiDebugPageTest, OpensAnyTemplateByNameAndShowsWhyOneCannotOpen) {
    class NamedWindow : public rumpus::ui::Window {};
    engine::Registry::Register<NamedWindow>("NamedWindow");
    WriteWindow("NamedWindow");
    rumpus::ui::UiDebugView page(builder_);
    // Names are relative to the UI folder. The fixture's background lies in a folder below it,
    // which the list must leave out.
    const auto names = rumpus::ui::UiBuilder::TemplateNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "NamedWindow"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Parts/WindowBackground"), names.end())
        << "parts are no windows";
    EXPECT_EQ(page.Open("NamedWindow"), "");
    EXPECT_EQ(builder_->CurrentWindows().size(), 1u);
    // CreateWindow throws for a missing template; the page turns that into text it can show.
    EXPECT_EQ(page.Open("Nothing"), "Can't find window prefab for: Nothing");
}

}  // namespace

namespace {

class UiRootDataTest : public testing_support::UiTest {};

TEST_F(UiRootDataTest, ARootReadsItsTypeAndContainersFromSceneData) {
    // The container is given as a path of object names starting at the root itself, "Hud/W". No
    // pop-up container is named, to check what the root falls back to.
    const nlohmann::json canvas = {
        {"name", "Hud"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "UiRoot"}, {"rootType", "Global"}, {"windowsParent", "Hud/W"}}}},
        {"children", {{{"name", "W"}, {"components", {{{"type", "RectTransform"}}}}}}}};
    auto roots = engine::TemplateLoader::Build(canvas, engine_->Scenes().ActiveScene(), nullptr, "test");
    auto* global = rumpus::ui::UiRoot::Find(rumpus::ui::UiRootType::Global);
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->windowsParent.Get(), roots.front()->GetTransform().Find("W"));
    EXPECT_EQ(global->popUpsParent.Get(), &roots.front()->GetTransform())
        << "no pop-up container: the root itself";
    // The fixture sets no type on its own root, so this also shows that Local is the default.
    EXPECT_EQ(rumpus::ui::UiRoot::Find(rumpus::ui::UiRootType::Local), root_);

    auto bad = canvas;
    // Entry 1 of the components is the UiRoot. A type name it does not know must fail the whole
    // build.
    bad["components"][1]["rootType"] = "Sideways";
    EXPECT_THROW(engine::TemplateLoader::Build(bad, engine_->Scenes().ActiveScene(), nullptr, "test"),
                 engine::TemplateError);
}

}  // namespace
