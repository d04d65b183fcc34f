// The plain kick: its reach measured from the foot, the foot trigger live for one kick, and the
// randomised pose within its bounds.
#include "game/gameplay/character/legs/kick_character_leg.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../movement/character_fixture.h"
#include "engine/core/random.h"
#include "engine/core/template_loader.h"
#include "game/core/framework/module_hooks.h"

namespace {

using rumpus::gameplay::character::KickCharacterLeg;

class KickLegTest : public testing_support::CharacterTest {
  protected:
    // A leg whose root is 1 unit up, with a 0.3 x 0.2 x 0.4 foot trigger at 0.1.
    KickCharacterLeg& MakeLeg(float randomization) {
        // The template below names its components by type, so they are registered before it is
        // built.
        rumpus::core::RegisterGameComponents();
        // The foot hangs 0.9 below a root at height 1, which puts its centre at 0.1. Being 0.2
        // high, it just reaches the ground at 0.
        const nlohmann::json doc = {
            {"name", "Leg"},
            {"transform", {{"position", {0, 1, 0}}}},
            {"components",
             {{{"type", "KickCharacterLeg"}, {"collider", "Foot"}, {"kickRandomization", randomization}}}},
            {"children",
             {{{"name", "Foot"},
               {"transform", {{"position", {0, -0.9, 0}}}},
               {"components",
                {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.3, 0.2, 0.4}}},
                 {{"type", "HitTrigger"}, {"damage", 1}, {"damageType", "Kick"}}}}}}}};
        auto roots = engine::TemplateLoader::Build(doc, nullptr, nullptr, "test leg");
        auto& leg = *roots.front()->GetComponent<KickCharacterLeg>();
        Frames(1);  // colliders join the world
        injector_.InjectInto(leg);
        return leg;
    }
};

TEST_F(KickLegTest, MeasuresItsReachFromTheFootAndStartsReady) {
    auto& leg = MakeLeg(0);
    // The reach is the 0.9 from root to foot plus the foot's length of 0.4, so 1.3. KickDistance
    // gives 70 percent of that, 0.91, and the radius equals the foot's width of 0.3.
    EXPECT_NEAR(leg.MeasuredKickDistance(), 0.9f + 0.4f, 1e-4f);
    EXPECT_NEAR(leg.KickDistance(), 1.3f * 0.7f, 1e-4f);
    EXPECT_NEAR(leg.MeasuredKickRadius(), 0.3f, 1e-4f);
    EXPECT_TRUE(leg.CanKick());
}

TEST_F(KickLegTest, AKickIsLiveUntilItsClipIsOverAndRaisesOnKickOnce) {
    auto& leg = MakeLeg(0);
    int kicks = 0;
    auto c = leg.OnKick.AddListener([&] { ++kicks; });
    leg.Kick();
    EXPECT_FALSE(leg.CanKick()) << "the foot trigger is live";
    // Checked before any frame has run: Kick raises the event within the call.
    EXPECT_EQ(kicks, 1);
    Frames(2);  // a leg without a clip: over in the next frame
    EXPECT_TRUE(leg.CanKick());
}

TEST_F(KickLegTest, TheRandomPoseStaysWithinItsBoundsOnEachAxis) {
    engine::Random::InitState(7);
    auto& leg = MakeLeg(8);
    // Taken before the first kick, as the fixed pose that every random pose is measured from.
    const glm::quat rest = leg.RestRotation();
    glm::vec3 widest(0.0f);
    for (int i = 0; i < 200; ++i) {
        leg.Kick();
        // Undoing the rest rotation leaves only the random offset. If kicks built on one another
        // instead of starting from rest, the angles would drift past 8 degrees within the 200
        // rounds.
        const glm::vec3 angles =
            glm::degrees(glm::eulerAngles(glm::inverse(rest) * leg.GetTransform().LocalRotation()));
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_LE(std::abs(angles[axis]), 8.0f + 1e-3f) << "kick " << i << " axis " << axis;
            widest[axis] = std::max(widest[axis], std::abs(angles[axis]));
        }
        // Lets the kick finish, so that the leg is ready for the next one.
        Frames(2);
    }
    // The upper bound alone would also pass with a pose that never moves, so each axis must exceed
    // 6 of its 8 degrees at least once.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_GT(widest[axis], 6.0f) << "the pose does vary on axis " << axis;
}

}  // namespace
