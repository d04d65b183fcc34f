// The bolt's shape and its flash: pinned ends, a bounded stray, a few shapes per flash, and dark
// again after its unscaled time whatever the time scale.
#include "engine/fx/lightning_bolt.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

using engine::fx::LightningBolt;

class LightningBoltTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        bolt_ = &engine::GameObject::Create("Bolt").AddComponent<LightningBolt>();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0);
        EngineTest::TearDown();
    }
    LightningBolt* bolt_ = nullptr;
};

TEST_F(LightningBoltTest, TheMainLineJoinsTheEndsAndStraysNoFurtherThanItsJitter) {
    const glm::vec3 from(-2, 1, 0), to(2, 1, 0);
    bolt_->Fire(from, to);
    const auto& lines = bolt_->Ribbon()->lines;
    ASSERT_EQ(lines.size(), 1u + static_cast<size_t>(bolt_->branches));
    const auto& main = lines.front().points;
    ASSERT_EQ(main.size(), static_cast<size_t>(bolt_->segments + 1));
    EXPECT_EQ(main.front(), from);
    EXPECT_NEAR(glm::distance(main.back(), to), 0.0f, 1e-5f);
    float widest = 0.0f;
    for (const auto& p : main) {
        // Off the straight line by at most jitter x length on each of the two cross axes.
        const float off = glm::length(glm::vec2(p.y - 1.0f, p.z));
        EXPECT_LE(off, bolt_->jitter * 4.0f * std::sqrt(2.0f) + 1e-4f);
        widest = std::max(widest, off);
    }
    EXPECT_GT(widest, 0.01f) << "the line is jagged, not straight";
    for (size_t b = 1; b < lines.size(); ++b) EXPECT_LT(lines[b].widthScale, 1.0f);
}

TEST_F(LightningBoltTest, AFlashTakesAFewShapesAndGoesDarkAfterItsUnscaledTime) {
    engine::Time::SetTimeScale(0.1);    // slow motion does not stretch the flash
    bolt_->Fire({0, 0, 0}, {0, 3, 0});  // straight up: the cross axes still exist
    const auto first = bolt_->Ribbon()->lines.front().points;
    Frames(6);  // 0.1 s
    EXPECT_TRUE(bolt_->IsFlashing());
    EXPECT_NEAR(bolt_->Ribbon()->alpha, 0.5f, 0.1f);
    EXPECT_NE(bolt_->Ribbon()->lines.front().points, first) << "re-jittered during the flash";
    Frames(7);  // past 0.2 s
    EXPECT_FALSE(bolt_->IsFlashing());
    EXPECT_EQ(bolt_->Shapes(), bolt_->rejitters);
    EXPECT_EQ(bolt_->Ribbon()->alpha, 0.0f);
    EXPECT_TRUE(bolt_->Ribbon()->lines.empty());
}

TEST_F(LightningBoltTest, OneSeedDrawsTheSameBolts) {
    auto& other = engine::GameObject::Create("Other").AddComponent<LightningBolt>();
    bolt_->Fire({0, 0, 0}, {5, 0, 1});
    other.Fire({0, 0, 0}, {5, 0, 1});
    EXPECT_EQ(bolt_->Ribbon()->lines.front().points, other.Ribbon()->lines.front().points);
    EXPECT_EQ(bolt_->Ribbon()->lines.back().points, other.Ribbon()->lines.back().points);
}

}  // namespace
