// The character's façade: where it stops in front of a target, following a target that goes
// away, timed moves at a speed that would never arrive, and what a hit or a kick does.
#include "game/gameplay/character/movement/character.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "character_fixture.h"
#include "engine/tween/tween_manager.h"

namespace {

using rumpus::gameplay::character::DamageType;
using rumpus::gameplay::character::HitInfo;
using testing_support::CharacterTest;

class CharacterFacadeTest : public CharacterTest {};

struct ApproachCase {
    const char* name;
    glm::vec3 character;
    glm::vec3 point;
};

// The leg's distance of 2 puts the two candidate points at z = 2 in front of the target, which
// faces +z, and z = -2 behind it. The result is measured against the expected point rather than
// read as a side, so a wrong distance fails as well as a wrong side.
TEST_F(CharacterFacadeTest, ApproachesTheNearerSideOfTheTargetAndBehindOnATie) {
    auto& c = MakeCharacter();
    leg_->distance = 2.0f;
    auto& target = engine::GameObject::Create("Target");  // at the origin, facing +z
    // In the last row the character at (6, 0, 0) is sqrt(36 + 4), about 6.32, from both points, so
    // only the tie rule can decide.
    const ApproachCase cases[] = {
        {"in front", {0, 0, 9}, {0, 0, 2}},
        {"behind", {0, 0, -9}, {0, 0, -2}},
        {"exactly as far from both: behind", {6, 0, 0}, {0, 0, -2}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c.GetTransform().SetPosition(k.character);
        const glm::vec3 p = c.ApproachPoint(target.GetTransform());
        EXPECT_NEAR(glm::distance(p, k.point), 0.0f, 1e-5f);
    }
}

// The asserts before the Destroy prove that the character really was walking, with a desired move
// of 1. Without them the zeros at the end could come from a follow that never began.
TEST_F(CharacterFacadeTest, ADestroyedTargetEndsTheFollowWithAZeroMove) {
    auto& c = MakeCharacter();
    auto& target = engine::GameObject::Create("Target");
    target.GetTransform().SetPosition({0, 0, 20});
    c.MoveTo(target.GetTransform());
    Frames(5);
    ASSERT_TRUE(c.IsFollowing());
    ASSERT_EQ(c.Movement()->DesiredMove(), 1.0f);
    engine::GameObject::Destroy(target);
    Frames(30);  // past the next follow update
    EXPECT_FALSE(c.IsFollowing());
    EXPECT_FALSE(c.Movement()->IsWalkingPath());
    EXPECT_EQ(c.Movement()->DesiredMove(), 0.0f);
}

struct TimedMoveCase {
    const char* name;
    float maxSpeed;
    float multiplier;
};

TEST_F(CharacterFacadeTest, ATimedMoveThatWouldNeverArriveIsWarnedAboutAndCompletesAtOnce) {
    auto& c = MakeCharacter();
    // The walking speed is maxSpeed times multiplier. The rows make it zero in two ways, negative,
    // not a number and infinite.
    const TimedMoveCase cases[] = {
        {"multiplier 0", 10, 0},
        {"negative multiplier", 10, -1},
        {"no top speed", 0, 1},
        {"not a number", 10, std::numeric_limits<float>::quiet_NaN()},
        {"infinite", std::numeric_limits<float>::infinity(), 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The log is emptied for each row so that the count of 1 belongs to this row's warning
        // alone.
        log_->Clear();
        c.Movement()->maxSpeed = k.maxSpeed;
        const glm::vec3 before = c.GetTransform().Position();
        bool completed = false;
        c.MoveTo(glm::vec3(0, 0, 30), k.multiplier).OnComplete([&] { completed = true; });
        Frames(1);
        EXPECT_TRUE(completed);
        // The position must be exactly unchanged: completing at once does not mean jumping to the
        // point at z = 30.
        EXPECT_EQ(c.GetTransform().Position(), before);
        EXPECT_EQ(log_->Count("would never arrive"), 1);
    }
}

TEST_F(CharacterFacadeTest, ATimedMoveTakesDistanceOverSpeed) {
    auto& c = MakeCharacter();
    c.Movement()->maxSpeed = 4.0f;
    bool completed = false;
    auto tween = c.MoveTo(glm::vec3(0, 0, 6), 0.5f).OnComplete([&] { completed = true; });
    // 6 units at 4 * 0.5 = 2 units per second take 3 seconds. The frames run below have to outlast
    // that.
    EXPECT_NEAR(tween.Duration(), 3.0, 1e-6);
    Frames(200);
    EXPECT_TRUE(completed);
    EXPECT_NEAR(c.GetTransform().Position().z, 6.0f, 1e-3f);
}

TEST_F(CharacterFacadeTest, OnlyAPlainCollisionHitStopsTheWalk) {
    struct Case {
        DamageType kind;
        bool stops;
    };
    // Collision together with Kick must not stop the walk, so testing for the Collision bit alone
    // would be wrong. The stopping row is last, and each pass starts the follow afresh.
    const Case cases[] = {{DamageType::Kick, false},
                          {DamageType::Collision | DamageType::Kick, false},
                          {DamageType::Collision, true}};
    auto& c = MakeCharacter();
    auto& target = engine::GameObject::Create("Target");
    target.GetTransform().SetPosition({0, 0, 20});
    for (const auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        c.MoveTo(target.GetTransform());
        Frames(2);
        ASSERT_TRUE(c.IsFollowing());
        HitInfo hit;
        hit.damageType = k.kind;
        // The hit is dispatched straight on the entity's event, so no physics contact is needed
        // and only the damage type differs between rows.
        c.GetEntity()->OnHit().Dispatch(hit);
        EXPECT_EQ(c.IsFollowing(), !k.stops);
        EXPECT_EQ(c.Movement()->IsWalkingPath(), !k.stops);
        EXPECT_EQ(c.Movement()->DesiredMove(), k.stops ? 0.0f : 1.0f);
    }
}

TEST_F(CharacterFacadeTest, AKickOnlyWhenTheLegCanKick) {
    auto& c = MakeCharacter();
    c.Kick();
    leg_->canKick = false;
    c.Kick();
    // The count stays at 1 because the second call came after canKick was cleared.
    EXPECT_EQ(leg_->kicks, 1);
}

}  // namespace
