/*
 * Writes small scene and template files, loads them through the engine and checks the objects that
 * come out. Door serves as the probe: its Load turns a target path into an object pointer, and its
 * Awake notes whether that had already happened. Async loads and unloads take effect when a frame
 * runs, while the results of LoadScene are used straight after the call. Loads that fail must
 * throw, and a failed template must leave the object count as it was.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/template_loader.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

struct Door : engine::Component {
    int hp = 1;
    GameObject* target = nullptr;
    bool awokeWithTarget = false;
    void Load(const nlohmann::json& f, engine::LoadContext& ctx) override {
        engine::ReadField(f, "hp", hp);
        // The target is optional and stays null when absent. Require returns a reference, so a
        // path that resolves always gives a usable address.
        if (f.contains("target")) target = &ctx.Require(f["target"].get<std::string>());
    }
    void Awake() override { awokeWithTarget = target != nullptr; }
};

class SceneTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The string is what files write as "type", so it has to be registered before any file
        // with a Door is loaded.
        engine::Registry::Register<Door>("Door");
        WriteJson("Scenes/Room.json", nlohmann::json::parse(R"({"objects": [
            {"name": "Wall", "transform": {"position": [1, 2, 3]}},
            {"name": "Entry", "components": [{"type": "Door", "hp": 5, "target": "Wall"}],
             "children": [{"name": "Knob", "active": false}]}]})"));
        WriteContent("Scenes/Other.json", R"({"objects": [{"name": "Thing"}]})");
        WriteContent("Templates/Crate.json",
                     R"({"name": "Crate", "components": [{"type": "Door", "hp": 2}]})");
        WriteContent("Templates/Bad.json", R"({"name": "Bad", "components": [{"type": "NoSuchType"}]})");
    }
};

TEST_F(SceneTest, SceneLoadsAreCarriedOutAtTheEndOfTheFrame) {
    auto op = engine_->Scenes().LoadSceneAsync("Room");
    // The call only queues the load; the returned operation is how a caller learns that it has
    // finished.
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(engine_->Scenes().IsLoaded("Room"));
    Frames(1);
    ASSERT_TRUE(op->IsDone());
    auto* wall = GameObject::Find("Wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetTransform().Position(), glm::vec3(1, 2, 3));
    auto* door = GameObject::Find("Entry")->GetComponent<Door>();
    EXPECT_EQ(door->hp, 5);
    EXPECT_EQ(door->target, wall);
    EXPECT_TRUE(door->awokeWithTarget) << "Load runs for the whole file before any Awake";
    EXPECT_EQ(GameObject::Find("Knob"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(engine_->Scenes().ActiveScene()->Name(), "Room");
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    engine_->Scenes().LoadScene("Room");
    engine_->Scenes().LoadScene("Other", engine::LoadSceneMode::Additive);
    GameObject& keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    // A handle rather than a plain pointer, since the wall is destroyed by the load below and must
    // then read as null.
    engine::Ref<GameObject> wall(GameObject::Find("Wall"));
    // The default mode replaces what is loaded: Room and the earlier Other both go, and a single
    // fresh Other remains.
    engine_->Scenes().LoadSceneAsync("Other");
    Frames(1);
    EXPECT_EQ(engine_->Scenes().LoadedSceneNames(), std::vector<std::string>{"Other"});
    EXPECT_FALSE(wall);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
}

TEST_F(SceneTest, UnloadDestroysTheScenesObjects) {
    engine_->Scenes().LoadScene("Room");
    engine_->Scenes().LoadScene("Other", engine::LoadSceneMode::Additive);
    engine::Ref<GameObject> thing(GameObject::Find("Thing"));
    // Only the named scene goes; Room, loaded before it, must still be listed afterwards.
    auto op = engine_->Scenes().UnloadSceneAsync("Other");
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(thing);
    EXPECT_EQ(engine_->Scenes().LoadedSceneNames(), std::vector<std::string>{"Room"});
}

TEST_F(SceneTest, TemplatesInstantiateAndBadDataIsAClearErrorLeavingNothingBehind) {
    engine_->Scenes().CreateScene("Test");
    GameObject& crate = engine::TemplateLoader::Instantiate("Templates/Crate");
    EXPECT_EQ(crate.GetComponent<Door>()->hp, 2);
    // Taken after the crate exists, so the later comparison concerns only what the failed template
    // may have left.
    size_t before = engine_->GetWorld().ObjectCount();
    try {
        engine::TemplateLoader::Instantiate("Templates/Bad");
        FAIL() << "expected a TemplateError";
    } catch (const engine::TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("Unknown component type 'NoSuchType'"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(engine_->GetWorld().ObjectCount(), before);
    EXPECT_THROW(engine_->Scenes().LoadScene("Missing"), engine::SceneNotFoundError);
}

TEST_F(SceneTest, NestedTemplatesResolvePathsInsideTheirOwnInstance) {
    // A guard names its own post; two renamed guards in an area must each reach their own, and the
    // placing file still reaches into an instance under the name it gave it.
    WriteContent("Templates/Guard.json", R"({"name": "Guard",
        "components": [{"type": "Door", "target": "Guard/Post"}], "children": [{"name": "Post"}]})");
    WriteContent("Templates/Area.json", R"({"name": "Area", "children": [
        {"template": "Templates/Guard", "name": "North"},
        {"template": "Templates/Guard", "name": "South"}]})");
    WriteJson("Scenes/Yard.json", nlohmann::json::parse(R"({"objects": [
        {"template": "Templates/Area", "name": "Yard"},
        {"name": "Gate", "components": [{"type": "Door", "target": "Yard/South/Post"}]}]})"));
    engine_->Scenes().LoadScene("Yard");
    auto& yard = GameObject::Find("Yard")->GetTransform();
    // Each guard's door was written with the target "Guard/Post", using the template's own root
    // name. Renaming the instances to North and South must not break that path, nor make both
    // doors meet at one post.
    for (const char* guard : {"North", "South"}) {
        auto* door = yard.Find(guard)->GetGameObject().GetComponent<Door>();
        ASSERT_NE(door, nullptr) << guard;
        EXPECT_EQ(door->target, &yard.Find(std::string(guard) + "/Post")->GetGameObject()) << guard;
    }
    // The gate belongs to the scene file, so its path uses the names given by the placements:
    // Yard, then South, then the post.
    EXPECT_EQ(GameObject::Find("Gate")->GetComponent<Door>()->target,
              &yard.Find("South/Post")->GetGameObject());
}

TEST_F(SceneTest, ChildrenNestedTooDeepAreAClearErrorLeavingNothingBehind) {
    auto* scene = &engine_->Scenes().CreateScene("Test");
    // Builds the text in loops, with each level wrapping the next and an empty object innermost.
    // So nested(2) describes two named objects and one unnamed, three in all.
    const auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += R"({"name": "Level", "children": [)";
        text += "{}";
        for (int i = 0; i < levels; ++i) text += "]}";
        return nlohmann::json::parse(text);
    };
    const size_t before = engine_->GetWorld().ObjectCount();
    auto roots = engine::TemplateLoader::Build(nested(100), scene, nullptr, "deep but fine");
    ASSERT_EQ(roots.size(), 1u);
    // 100 named levels plus the innermost empty object make 101.
    EXPECT_EQ(engine_->GetWorld().ObjectCount(), before + 101);
    // The valid tree has to be gone before the failing build, because the last check compares with
    // the count from before either of them.
    GameObject::Destroy(*roots[0]);
    Frames(1);
    try {
        // Far beyond the permitted depth: this must end in an error that names the source passed
        // in, here "Templates/Deep".
        engine::TemplateLoader::Build(nested(20000), scene, nullptr, "Templates/Deep");
        FAIL() << "expected a TemplateError";
    } catch (const engine::TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("Templates/Deep: objects nest deeper than"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(engine_->GetWorld().ObjectCount(), before);
}

TEST_F(SceneTest, ResourcePathsCannotClimbOutOfContent) {
    WriteContent("Settings/Data.json", R"({"a": 1})");
    // Shows first that the plain name resolves, so the two refusals below come from the form of
    // the path: one climbs with "..", the other is absolute.
    EXPECT_TRUE(engine::Resources::Exists("Settings/Data"));
    EXPECT_FALSE(engine::Resources::Exists("../content/Settings/Data"));
    EXPECT_FALSE(engine::Resources::Exists("/etc/passwd"));
}

}  // namespace
