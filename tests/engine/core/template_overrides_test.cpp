/*
 * Checks how a placement's overrides change the component fields of the template it places. Place
 * wraps a template and its overrides in a small area document and builds it, and At reads the
 * resulting Stats back by path. Overrides apply to one placement only, the outermost one wins
 * where templates nest, and a bad entry must throw and leave no objects.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/template_loader.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

struct Stats : engine::Component {
    int health = 0;
    float speed = 0;
    void Load(const nlohmann::json& f, engine::LoadContext&) override {
        engine::ReadField(f, "health", health);
        engine::ReadField(f, "speed", speed);
    }
};

class TemplateOverridesTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Registry::Register<Stats>("Stats");
        scene_ = &engine_->Scenes().CreateScene("Test");
        // Stats sits both on the root and on the gun two levels down, so an override without a
        // path can be told apart from one aimed at "Body/Gun".
        WriteContent("Templates/Gunman.json", R"({"name": "Gunman",
            "components": [{"type": "Stats", "health": 1, "speed": 2.5}],
            "children": [{"name": "Body", "children": [
                {"name": "Gun", "components": [{"type": "Stats", "health": 7}]}]}]})");
        // A template placing another with its own overrides: the outer placement still wins.
        WriteContent("Templates/Squad.json",
                     R"({"name": "Squad", "children": [{"template": "Templates/Gunman",
            "overrides": [{"component": "Stats", "fields": {"health": 4, "speed": 9}}]}]})");
    }

    // The overrides go into the document as raw JSON, which lets a test pass a wrong shape such as
    // an object instead of a list. The text must still parse, since parsing happens before the
    // template loader is involved.
    GameObject& Place(const std::string& overrides, const std::string& path = "Templates/Gunman") {
        auto doc = nlohmann::json::parse(R"({"name": "Area", "children": [{"template": ")" + path +
                                         R"(", "name": "G", "overrides": )" + overrides + "}]}");
        return *engine::TemplateLoader::Build(doc, scene_, nullptr, "Levels/Test").front();
    }

    // Paths start below the area, so the placed instance is "G". Nothing is checked on the way:
    // the path must exist and end at an object with Stats.
    static const Stats& At(GameObject& area, const std::string& path) {
        return *area.GetTransform().Find(path)->GetGameObject().GetComponent<Stats>();
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(TemplateOverridesTest, APlacementsNumbersWinOverTheTemplatesAndTheRestStays) {
    GameObject& area = Place(R"([{"component": "Stats", "fields": {"health": 2}},
                                 {"component": "Stats", "path": "Body/Gun", "fields": {"speed": 3}}])");
    // Only health was named for the root: it goes from 1 to 2 and speed stays 2.5. On the gun it
    // is the reverse: health stays 7 and speed goes from 0 to 3.
    EXPECT_EQ(At(area, "G").health, 2);
    EXPECT_FLOAT_EQ(At(area, "G").speed, 2.5f);
    EXPECT_EQ(At(area, "G/Body/Gun").health, 7);
    EXPECT_FLOAT_EQ(At(area, "G/Body/Gun").speed, 3.f);

    GameObject& plain = Place("[]");
    EXPECT_EQ(At(plain, "G").health, 1) << "an override must not leak into the next instance";

    // Three layers meet here. Health is 1 in Gunman, 4 through Squad and 5 from this placement;
    // speed is 2.5, then 9, and stays 9 because the outer override does not mention it.
    GameObject& squad =
        Place(R"([{"component": "Stats", "path": "Gunman", "fields": {"health": 5}}])", "Templates/Squad");
    EXPECT_EQ(At(squad, "G/Gunman").health, 5);
    EXPECT_FLOAT_EQ(At(squad, "G/Gunman").speed, 9.f);
}

TEST_F(TemplateOverridesTest, BadOverridesAreLoadErrorsNamingTemplatePathAndFieldLeavingNothing) {
    const struct {
        // Paths in overrides and messages are relative to the placed template. Its root is
        // reported as 'Gunman' although the placement calls it G.
        const char* overrides;
        const char* message;
    } cases[] = {
        {R"([{"component": "Light", "fields": {"health": 2}}])",
         "Levels/Test: overrides of Templates/Gunman: no Light component on 'Gunman'"},
        {R"([{"component": "Stats", "path": "Body/Sword", "fields": {"health": 2}}])",
         "overrides of Templates/Gunman: no object at path 'Body/Sword'"},
        {R"([{"component": "Stats", "path": "Body", "fields": {"health": 2}}])",
         "no Stats component on 'Body'"},
        {R"([{"component": "Stats"}])", "an entry needs \"component\" and \"fields\""},
        {R"({"component": "Stats"})", "overrides of Templates/Gunman must be a list"},
        {R"([{"component": "Stats", "path": "Body/Gun", "fields": {"health": "many"}}])",
         "(overridden from template Templates/Gunman at 'Body/Gun', fields health)"},
    };
    const size_t before = engine_->GetWorld().ObjectCount();
    for (const auto& c : cases) {
        try {
            Place(c.overrides);
            // Unlike FAIL, this does not return from the test, so the remaining cases still run.
            ADD_FAILURE() << "expected a TemplateError for " << c.overrides;
        } catch (const engine::TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Checked after each case, so a leftover is pinned on the overrides that caused it.
        EXPECT_EQ(engine_->GetWorld().ObjectCount(), before) << c.overrides;
    }
}

}  // namespace
