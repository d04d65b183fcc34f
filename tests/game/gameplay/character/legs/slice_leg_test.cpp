// The blade kick under slow motion: the clip's "AttackStart" comes in game time, after the
// real-time switch-off, and the clip's end still switches the blade off.
#include <gtest/gtest.h>

#include "game/gameplay/character/legs/slice_character_leg.h"
#include "legs_fixture.h"

namespace {

using rumpus::gameplay::character::SliceCharacterLeg;

class SliceLegTest : public testing_support::LegTest {};

TEST_F(SliceLegTest, UnderSlowMotionTheBladeIsLiveFromAttackStartToTheClipsEndOnly) {
    for (const double scale : {1.0, 0.2}) {
        SCOPED_TRACE(scale);
        auto& leg = PackagedLeg<SliceCharacterLeg>("leg_blade");
        engine::Time::SetTimeScale(scale);
        leg.Kick();
        // The clip: 0.45 s with "AttackStart" at 0.15 s, in game time.
        int liveFrames = 0, firstLive = -1;
        const int frames = static_cast<int>(0.6 / scale * 60.0);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (leg.AttackOn()) {
                ++liveFrames;
                if (firstLive < 0) firstLive = i;
            }
        }
        EXPECT_NEAR(firstLive, 0.15 / scale * 60.0, 3.0) << "live from AttackStart";
        EXPECT_NEAR(liveFrames, 0.3 / scale * 60.0, 3.0) << "and until the clip's end";
        EXPECT_FALSE(leg.AttackOn());
        EXPECT_TRUE(leg.CanKick());
        engine::Time::SetTimeScale(1.0);
        engine::GameObject::Destroy(leg.GetGameObject());
        Frames(1);
    }
}

}  // namespace
