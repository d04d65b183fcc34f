// Reading binary glTF: skins, rest poses, clips, and files that must be refused with a reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/registry.h"
#include "engine/core/template_loader.h"
#include "engine/model/glb_edit.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_frame.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/resources/resources.h"
#include "support/engine_fixture.h"

namespace {

using engine::model::Model;
using engine::model::ModelError;
using testing_support::Glb;

// Full path to the packaged file itself, for the damage test, which reads raw bytes through
// Glb::Read instead of going through Model::Load.
std::string Packaged(const std::string& name) {
    return (engine::Resources::PackagedRoot() / "Models" / (name + ".glb")).string();
}

class ModelImport : public testing_support::EngineTest {
  protected:
    // Components and model hooks are registered before any test body runs; the template test names
    // its components by type string and its model by path.
    void SetUp() override {
        EngineTest::SetUp();
        CopyPackagedContent("Models");
        engine::model::Model::ClearCache();
        engine::render::RegisterComponents();
        engine::model::RegisterModelHooks();
    }
};

// Builds the model into a new, unmoved object, so mesh space and world space coincide and each
// bone's rest transform must cancel its inverse bind matrix.
TEST_F(ModelImport, InverseBindTimesRestIsIdentityForEveryJointAndJointsComeParentsFirst) {
    auto model = Model::Load("Models/Enemy_Kicker");
    auto& object = engine::GameObject::Create("Enemy");
    engine::model::BuildModel(object, *model);
    auto* renderer = object.GetComponentInChildren<engine::render::SkinnedMeshRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->bones.size(), 20u);
    const auto& bindPoses = renderer->sharedMesh->BindPoses();
    ASSERT_EQ(bindPoses.size(), renderer->bones.size());
    for (size_t i = 0; i < bindPoses.size(); ++i) {
        // The bind pose takes a vertex from mesh space into the bone's space and the bone's world
        // matrix takes it back. The result is indexed column first, as glm stores it, and is
        // compared with 1 on the diagonal and 0 elsewhere.
        glm::mat4 product = renderer->bones[i]->LocalToWorld() * bindPoses[i];
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR(product[c][r], c == r ? 1.0f : 0.0f, 1e-5f)
                    << renderer->bones[i]->GetGameObject().Name();
        // The file lists joints by name; the import puts every parent before its children.
        if (auto* parent = renderer->bones[i]->Parent(); parent && parent != &object.GetTransform()) {
            // A parent that is not among the bones gives the end iterator, at distance 20. As i is
            // at most 19, the check below then fails, so it also proves that each bone hangs from
            // another bone or from the object itself.
            auto at = std::find_if(renderer->bones.begin(), renderer->bones.end(),
                                   [&](auto& b) { return b.Get() == parent; });
            EXPECT_LT(at - renderer->bones.begin(), static_cast<long>(i));
        }
    }
    // The single root node is the object itself; inactive looks stay inactive.
    EXPECT_EQ(object.GetTransform().Find("Hips/Spine/Neck/Head")->GetGameObject().Name(), "Head");
    EXPECT_TRUE(object.GetTransform().Find("Looks/Look0")->GetGameObject().ActiveSelf());
    // The lookup by path has to reach inactive children too, as this one is found while its own
    // flag is off.
    EXPECT_FALSE(object.GetTransform().Find("Looks/Look1")->GetGameObject().ActiveSelf());
    auto ragdoll = model->nodes[model->FindNode("Spine")].extras.at("ragdoll");
    EXPECT_EQ(ragdoll.at("joint"), "hinge");
}

// Checks the clips of an enemy first, then the split of a mesh into submeshes on the crate, where
// each of the two submeshes needs a material at the same position.
TEST_F(ModelImport, ClipsLastUntilTheirLatestKeyAndCarryEventsCurvesAndSubmeshMaterials) {
    auto model = Model::Load("Models/Enemy_Kicker");
    auto kick = model->FindClip("kick");
    ASSERT_TRUE(kick);
    EXPECT_FLOAT_EQ(kick->length, 0.7f);
    ASSERT_EQ(kick->events.size(), 1u);
    EXPECT_EQ(kick->events[0].name, "Kick");
    EXPECT_FALSE(kick->FindBone("Hand.L")) << "a bone no key pose turns has no track";
    auto idle = model->FindClip("idle");
    EXPECT_EQ(idle->FindBone("Spine")->rotation.interpolation, engine::anim::Interpolation::CubicSpline);
    EXPECT_TRUE(idle->loop);
    EXPECT_TRUE(idle->FindCurve("LeftFootIK"));

    const auto* crate = Model::Load("Models/Crate")->FindMesh("Body");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->mesh->SubMeshCount(), 2u) << "one submesh per primitive (a colour each)";
    ASSERT_EQ(crate->materials.size(), 2u);
    EXPECT_NEAR(crate->materials[0]->GetColor().r, 0.65f, 1e-5f);
}

TEST_F(ModelImport, TemplatesBuildTheModelFirstSoFieldsReachItsBones) {
    // The Extra child names Kicker/Hips as its root bone, a node that only the model brings, so
    // resolving it works only once the model is built. A mesh reference joins the model path and
    // the mesh name with a #.
    WriteJson("Enemies/Kicker.json", nlohmann::json::parse(R"({
        "name": "Kicker", "model": "Models/Enemy_Kicker",
        "children": [
            {"name": "Extra", "components": [
                {"type": "SkinnedMeshRenderer", "mesh": "Models/Enemy_Kicker#Look2", "rootBone": "Kicker/Hips"}]},
            {"name": "Crate", "components": [{"type": "MeshFilter", "mesh": "Models/Crate#Body"}, {"type": "MeshRenderer"}]}
        ]})"));
    auto& kicker = engine::TemplateLoader::Instantiate("Enemies/Kicker");
    auto* extra = kicker.GetTransform()
                      .Find("Extra")
                      ->GetGameObject()
                      .GetComponent<engine::render::SkinnedMeshRenderer>();
    ASSERT_NE(extra, nullptr);
    // The template gives only the mesh and the root bone; the full list of 20 bones has to be
    // filled in from those, starting with Hips.
    ASSERT_EQ(extra->bones.size(), 20u);
    EXPECT_EQ(extra->bones.front()->GetGameObject().Name(), "Hips");
    EXPECT_EQ(extra->SharedMaterials().size(), extra->sharedMesh->SubMeshCount());
    auto& crate = kicker.GetTransform().Find("Crate")->GetGameObject();
    EXPECT_EQ(crate.GetComponent<engine::render::MeshFilter>()->sharedMesh->Name(), "Body");
    EXPECT_EQ(crate.GetComponent<engine::render::MeshRenderer>()->SharedMaterials().size(), 2u)
        << "a model's mesh brings its materials to a renderer that names none";

    // The second half covers failure: the error has to name the model path, so that a broken
    // template can be traced to the file it asks for.
    WriteJson("Broken.json", {{"name", "Broken"}, {"model", "Models/Nothing"}});
    try {
        engine::TemplateLoader::Instantiate("Broken");
        FAIL() << "a missing model is an error";
    } catch (const engine::TemplateError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("Models/Nothing"));
    }
}

// One damaged input: damage edits the unpacked file and returns the bytes to parse, and cause is
// text the error must contain. An empty cause matches any message.
struct BadFile {
    const char* name;
    const char* model;
    std::function<std::vector<uint8_t>(Glb&)> damage;
    const char* cause;
};

// Overwrites the first float of the accessor's first element: x for a position, the first key time
// for a sampler input. The accessor must hold floats. Only the binary chunk changes, so the JSON
// still describes a well-formed file.
std::vector<uint8_t> SetFloat(Glb& glb, int accessor, float value) {
    float* at = reinterpret_cast<float*>(glb.bin.data() + glb.Offset(accessor));
    *at = value;
    return glb.Pack();
}

int PositionAccessor(const Glb& glb) {
    return glb.json["meshes"][0]["primitives"][0]["attributes"]["POSITION"];
}

// Each case unpacks a fresh copy, damages one thing and parses the result under a made-up name,
// which the error must start with.
TEST_F(ModelImport, BadFilesAreErrorsNamingTheFileAndTheCause) {
    const std::vector<BadFile> cases = {
        {"accessor past its buffer", "Crate",
         [](Glb& g) {
             // At 12 bytes for each position of three floats, 100000 of them need 1,200,000 bytes,
             // while the view behind the accessor keeps its old length.
             g.json["accessors"][PositionAccessor(g)]["count"] = 100000;
             return g.Pack();
         },
         "runs past its buffer"},
        {"view past its buffer", "Crate",
         [](Glb& g) {
             g.json["bufferViews"][0]["byteLength"] = g.bin.size() * 4;
             return g.Pack();
         },
         "past"},
        {"joint past the skin", "Leg_default",
         [](Glb& g) {
             // The skin keeps only its first joint while the vertices keep their indices, so any
             // vertex bound to joint 1 or higher now points outside the list.
             auto& joints = g.json["skins"][0]["joints"];
             joints = nlohmann::json::array({joints[0]});
             return g.Pack();
         },
         "joint past the skin"},
        {"non-finite position", "Crate",
         [](Glb& g) { return SetFloat(g, PositionAccessor(g), std::numeric_limits<float>::quiet_NaN()); },
         "non-finite"},
        {"infinite key time", "Helicopter",
         [](Glb& g) {
             return SetFloat(g, g.json["animations"][0]["samplers"][0]["input"],
                             std::numeric_limits<float>::infinity());
         },
         "non-finite"},
        {"over 64 joints", "Leg_default",
         [](Glb& g) {
             // Adds 65 loose nodes and makes 61 of them joints, Extra64 down to Extra4, so the
             // leg's own skin must supply at least four to pass 64. No inverse bind matrices are
             // added, so the limit must be reported ahead of a shortage of those.
             for (int i = 0; i < 65; ++i) g.json["nodes"].push_back({{"name", "Extra" + std::to_string(i)}});
             auto& joints = g.json["skins"][0]["joints"];
             for (int i = 0; i < 61; ++i) joints.push_back(static_cast<int>(g.json["nodes"].size()) - 1 - i);
             return g.Pack();
         },
         "at most 64"},
        {"a node its own ancestor", "Crate",
         [](Glb& g) {
             // Makes node 0 a child of node 1. This closes a loop only because node 1 already lies
             // below node 0 in the crate.
             g.json["nodes"][1]["children"] = {0};
             return g.Pack();
         },
         "cycle"},
        {"an external buffer", "Crate",
         [](Glb& g) {
             // The path exists on common Unix systems, yet the expected answer is still that the
             // buffer was not found.
             g.json["buffers"].push_back({{"uri", "/etc/passwd"}, {"byteLength", 10}});
             return g.Pack();
         },
         "not found"},
        {"deep nesting", "Crate",
         [](Glb& g) {
             std::string text = g.json.dump();
             // The dumped text ends in the closing brace of the top object, so inserting one
             // character before the end adds a last member to it. The 5000 nested arrays are
             // written as text and packed with PackText, without building them as a JSON value.
             text.insert(text.size() - 1, ",\"extras\":" + std::string(5000, '[') + std::string(5000, ']'));
             return g.PackText(text);
         },
         "nests deeper"},
        {"not a glb", "Crate",
         [](Glb&) {
             // Two bytes of valid JSON, shorter than the 12-byte header of a binary glTF.
             return std::vector<uint8_t>{'{', '}'};
         },
         "not a binary glTF"},
        {"truncated", "Crate",
         [](Glb& g) {
             auto bytes = g.Pack();
             // The header still states the full length. No cause is given, because which check
             // trips depends on where the cut falls.
             bytes.resize(bytes.size() / 2);
             return bytes;
         },
         ""},
    };
    for (const auto& c : cases) {
        Glb glb = Glb::Read(Packaged(c.model));
        auto bytes = c.damage(glb);
        try {
            Model::Parse(bytes, "Models/Damaged");
            // Does not end the test, so the remaining cases still run after one file is wrongly
            // accepted.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const ModelError& e) {
            EXPECT_THAT(e.what(), testing::StartsWith("Models/Damaged: ")) << c.name;
            EXPECT_THAT(e.what(), testing::HasSubstr(c.cause)) << c.name;
        }
    }
}

}  // namespace
