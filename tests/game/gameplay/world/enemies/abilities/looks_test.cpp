// The shown look: one of the model's looks at random, and the renderer that death greys out and
// a material state recolours is that one, never the hidden first look.
#include <gtest/gtest.h>

#include "../behaviour/graph_json.h"
#include "ability_fixture.h"
#include "engine/core/random.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace {

using testing_support::Graph;
using testing_support::Rule;
using testing_support::StateOf;
using testing_support::To;

class LooksTest : public testing_support::AbilityTest {
  protected:
    void SetUp() override {
        AbilityTest::SetUp();
        CopyPackagedContent("Materials/Frost.json");
    }
    Enemy& Looking(int seed) {
        // Seeded before the build, so the random choice of a look is the same for a given seed
        // wherever in the build or the first frame it is drawn.
        engine::Random::InitState(static_cast<uint32_t>(seed));
        auto document = Body(
            EnemyDocument(Graph(
                "Idle", {StateOf("Idle", {To("Grey", Rule("DamagedRule"))}, "State"),
                         StateOf("Grey", {}, "ChangeMaterialState", {{"material", "Materials/Frost"}})})),
            {});
        // Index 2 is the Model child: the machine's object is 0 and Body is 1.
        EnemyEntry(document)["children"][2]["components"].push_back(
            {{"type", "ModelRandomizer"}, {"looks", "Looks"}, {"deadColor", {0.2, 0.2, 0.2, 1}}});
        return Build(document);
    }
    // Includes inactive objects, so the hidden looks are listed too and an index means the same
    // look throughout the test.
    static std::vector<engine::render::SkinnedMeshRenderer*> Looks(Enemy& enemy) {
        return enemy.GetGameObject().GetComponentsInChildren<engine::render::SkinnedMeshRenderer>(true);
    }
};

TEST_F(LooksTest, DeathAndTheMaterialStateChangeOnlyTheShownLook) {
    bool sawOtherThanFirst = false;
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        auto& enemy = Looking(seed);
        Frames(1);
        auto looks = Looks(enemy);
        ASSERT_EQ(looks.size(), 4u);
        int shown = -1, count = 0;
        // Keeps the index of the active look; the count of one checked below is what makes that
        // index the sole candidate.
        for (size_t i = 0; i < looks.size(); ++i)
            if (looks[i]->GetGameObject().ActiveInHierarchy()) shown = static_cast<int>(i), ++count;
        ASSERT_EQ(count, 1);
        // If look 0 were shown for all six seeds, code that simply took the first renderer would
        // pass as well.
        sawOtherThanFirst |= shown != 0;
        enemy.Init();
        // Raises the hit event directly instead of dealing damage, which is enough for DamagedRule
        // to lead to Grey.
        enemy.GetEntity()->OnHit().Dispatch(rumpus::gameplay::character::HitInfo{});
        Frames(1);
        ASSERT_EQ(Current(enemy), "Grey");
        const auto frost = engine::render::Material::Load("Materials/Frost");
        // Checks both ways: the shown look must have the frost material and the other three must
        // not.
        for (size_t i = 0; i < looks.size(); ++i)
            EXPECT_EQ(looks[i]->SharedMaterial() == frost, static_cast<int>(i) == shown) << i;
        enemy.GetEntity()->Die(rumpus::gameplay::character::HitInfo{});
        // Death comes after the recolouring, so its colour has to reach the material the shown
        // look has by then.
        EXPECT_EQ(looks[shown]->SharedMaterial()->GetColor(), glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
        engine::GameObject::Destroy(enemy.GetTransform().Root().GetGameObject());
        Frames(1);
    }
    EXPECT_TRUE(sawOtherThanFirst) << "the seeds never picked another look than the first";
}

}  // namespace
