// The annihilator leg: one projectile per tap, launched level along the shoot point's forward
// (the leg's when that points straight up), and none once its leg is switched off.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/gameplay/character/hands/throwable.h"
#include "game/gameplay/character/legs/annihilator_character_leg.h"
#include "legs_fixture.h"

namespace {

using rumpus::gameplay::character::AnnihilatorCharacterLeg;
using rumpus::gameplay::hands::Throwable;

class AnnihilatorLegTest : public testing_support::LegTest {
  protected:
    AnnihilatorCharacterLeg& MakeLeg(float shootPointPitch) {
        // Written before the leg is built, because the leg's data refers to this template by path.
        // Slow and far-reaching, the projectile is still in flight when the test counts it.
        WriteJson("Throwables/Orb.json",
                  {{"name", "Orb"},
                   {"components", {{{"type", "Throwable"}, {"throwSpeed", 1}, {"throwDistance", 50}}}}});
        return BuildLeg<AnnihilatorCharacterLeg>(
            {{"name", "Annihilator leg"},
             {"components",
              {{{"type", "AnnihilatorCharacterLeg"},
                {"shootPoint", "Muzzle"},
                {"throwable", "Throwables/Orb"},
                {"delayBeforeShot", 0.1},
                {"delayAfterShot", 0.1}}}},
             {"children",
              {{{"name", "Muzzle"},
                {"transform", {{"position", {0, 1, 0.5}}, {"rotation", {shootPointPitch, 0, 0}}}}}}}});
    }
    // Looks at the scene's root objects only, so it relies on projectiles being launched without a
    // parent.
    std::vector<Throwable*> Projectiles() {
        std::vector<Throwable*> out;
        for (auto* root : engine_->Scenes().ActiveScene()->RootObjects())
            if (auto* t = root->GetComponent<Throwable>()) out.push_back(t);
        return out;
    }
};

// The pitch is removed from the launch direction. At 30 degrees down, the flattened forward is
// still +Z. At -90 it points straight up and flattens to nothing, so the leg's forward is used,
// which a yaw of 90 turns to +X.
TEST_F(AnnihilatorLegTest, AKickLaunchesOneProjectileLevelFromTheShootPoint) {
    struct Case {
        float pitch;  // of the shoot point, degrees (negative: up)
        float yaw;    // of the character
        glm::vec3 direction;
    };
    for (const Case& c : {Case{0, 0, {0, 0, 1}}, Case{30, 0, {0, 0, 1}}, Case{-90, 90, {1, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", yaw " << c.yaw);
        model_->SetRotation(glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)));
        auto& leg = MakeLeg(c.pitch);
        leg.Kick();
        ASSERT_TRUE(UntilReady(leg));
        const auto thrown = Projectiles();
        ASSERT_EQ(thrown.size(), 1u);
        EXPECT_LT(glm::distance(thrown[0]->Direction(), c.direction), 1e-4f);
        // Removed so that the next case counts only its own projectile.
        engine::GameObject::Destroy(thrown[0]->GetGameObject());
        engine::GameObject::Destroy(leg.GetGameObject());
        Frames(1);
    }
}

TEST_F(AnnihilatorLegTest, ALegSwitchedOffBeforeItsShotLaunchesNothingAndIsReadyAgain) {
    auto& leg = MakeLeg(0);
    leg.Kick();
    // The leg has to go off during its 0.1 delay before the shot, so this wait must stay shorter
    // than that.
    Frames(2);
    leg.GetGameObject().SetActive(false);
    // Long enough for a shot that was still pending to show itself.
    Frames(30);
    EXPECT_TRUE(Projectiles().empty());
    // Switching the leg off must also end the kick; otherwise it would stay busy for good.
    EXPECT_TRUE(leg.CanKick());
}

}  // namespace
