// The lightning chain: nearest first with ties in the level's order, on from each one struck,
// and its three ends: nobody left in range, a target lightning cannot hurt, maxLinks strikes.
#include <gtest/gtest.h>

#include "game/gameplay/character/legs/lightning_character_leg.h"
#include "legs_fixture.h"

namespace {

using rumpus::gameplay::character::HitInfo;
using rumpus::gameplay::character::LightningCharacterLeg;

class LightningLegTest : public testing_support::LegTest {
  protected:
    // A leg without a clip: a kick shoots at once, from the leg's own position.
    LightningCharacterLeg& MakeLeg(const nlohmann::json& overrides = nlohmann::json::object()) {
        nlohmann::json fields = {{"type", "LightningCharacterLeg"},
                                 {"collider", "Foot"},
                                 {"lightning", "Lightning"},
                                 {"attackRange", 9},
                                 {"timeBetweenAttacks", 0.2}};
        fields.update(overrides);
        return BuildLeg<LightningCharacterLeg>(
            {{"name", "Lightning leg"},
             {"components", {fields}},
             {"children",
              {{{"name", "Foot"},
                {"components",
                 {{{"type", "BoxCollider"}, {"isTrigger", true}},
                  {{"type", "HitTrigger"}, {"damageType", "Kick"}}}}},
               {{"name", "Lightning"},
                {"components", {{{"type", "LightningBolt"}}, {{"type", "Lightning"}}}}}}}});
    }
    // Every strike in order: the name of the one struck and the hit it took.
    void Record(Entity& e) {
        connections_.push_back(e.OnHit().AddListener([this, &e](const HitInfo& hit) {
            struck_.push_back(e.GetGameObject().Name());
            hits_.push_back(hit);
        }));
    }
    // Kicks once the enemies have been there a moment (a fresh entity refuses hits for a few steps).
    void KickSettled(LightningCharacterLeg& leg) {
        Frames(Entity::kAcceptWindowSteps + 1);
        leg.Kick();
    }
    // Long enough for any chain of these tests to be over.
    void RunChain() { Frames(300); }

    std::vector<std::string> struck_;
    std::vector<HitInfo> hits_;
    std::vector<ioc::ScopedConnection> connections_;
};

TEST_F(LightningLegTest, TheChainStrikesTheNearestFirstTiesInLevelOrderAndEndsWithNobodyInRange) {
    auto& leg = MakeLeg();
    // Enemy 0 and 1 are as far from the leg; 2 is nearest to 0; 3 is out of everyone's range.
    for (const glm::vec3 at :
         {glm::vec3(0, 0, 3), glm::vec3(0, 0, -3), glm::vec3(0, 0, 5), glm::vec3(0, 0, 30)})
        Record(MakeEnemy(at, 1, false));
    KickSettled(leg);
    RunChain();
    EXPECT_EQ(struck_, (std::vector<std::string>{"Enemy 0", "Enemy 2", "Enemy 1"}));
    EXPECT_FALSE(targets_->all[3]->IsDead());
    EXPECT_TRUE(leg.LightningView()->Bolt()->Shapes() > 0) << "a bolt for the strikes";
}

TEST_F(LightningLegTest, ASurvivorIsStruckAgainUpToMaxLinksWithoutAPushFromItsOwnPosition) {
    struct Case {
        nlohmann::json fields;
        size_t strikes;
    };
    for (const Case& c : {Case{nlohmann::json::object(), 8}, Case{{{"maxLinks", 3}}, 3}}) {
        SCOPED_TRACE(c.fields.dump());
        auto& leg = MakeLeg(c.fields);
        auto& survivor = MakeEnemy({0, 0, 2}, 1000, false);
        Record(survivor);
        KickSettled(leg);
        RunChain();
        ASSERT_EQ(hits_.size(), c.strikes);
        EXPECT_NEAR(hits_[0].direction.z, 1.0f, 1e-5f) << "the first strike pushes away from the leg";
        for (size_t i = 1; i < hits_.size(); ++i) {
            EXPECT_TRUE(engine::IsFinite(hits_[i].direction));
            EXPECT_EQ(hits_[i].direction, glm::vec3(0.0f)) << "struck again from where it stands";
        }
        EXPECT_EQ(survivor.Health(), 1000 - 2 * static_cast<int32_t>(c.strikes));
        engine::GameObject::Destroy(leg.GetGameObject());
        engine::GameObject::Destroy(survivor.GetGameObject());
        targets_->all.clear();
        connections_.clear();
        hits_.clear();
        struck_.clear();
        Frames(1);
    }
}

TEST_F(LightningLegTest, TheChainEndsAtATargetLightningCannotHurt) {
    auto& leg = MakeLeg({{"timeBetweenAttacks", 0.5}});  // a dark pause between two flashes
    auto& immune = MakeEnemy({0, 0, 2}, 5, false);
    immune.immune = rumpus::gameplay::character::DamageType::Lightning;
    Record(immune);
    int bolts = 0;
    auto* bolt = leg.LightningView()->Bolt();
    KickSettled(leg);
    for (int i = 0, was = 0; i < 300; ++i) {
        if (bolt->IsFlashing() && !was) ++bolts;
        was = bolt->IsFlashing();
        Frames(1);
    }
    EXPECT_EQ(bolts, 1) << "struck once, then the chain is over";
    EXPECT_TRUE(hits_.empty()) << "and it took no hit";
    EXPECT_EQ(immune.Health(), 5);
}

}  // namespace
