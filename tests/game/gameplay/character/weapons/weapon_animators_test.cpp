/*
 * Checks that each step of a weapon animator plays its clip on the body's player and moves the
 * gun's model into the pose that belongs to that clip. The fixture builds body, gun and poses by
 * hand and gives every pose its own height, so the model's y alone tells which pose it is in. A
 * test calls a step, lets time pass with RunFor, then compares the clip and the height.
 */
#include "game/gameplay/character/weapons/weapon_animators.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace testing_support {
namespace {

using rumpus::gameplay::weapons::RangedWeaponAnimator;
using rumpus::gameplay::weapons::WeaponAnimation;
using rumpus::gameplay::weapons::WeaponAnimations;

// A body with an animation player and IK, and a gun whose poses are points below it.
class WeaponAnimatorsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        auto& body = engine::GameObject::Create("Body");
        player_ = &body.AddComponent<engine::anim::Animator>();
        ik_ = &body.AddComponent<rumpus::gameplay::character::IKAnimancer>();
        auto& gun = engine::GameObject::Create("Gun");
        animations_ = &gun.AddComponent<WeaponAnimations>();
        animations_->model = &Child(gun, "Model", {0, 0, 0});
        animations_->leftHand = &Child(gun, "Grip.L", {0.1f, 0, 0});
        animations_->rightHand = &Child(gun, "Grip.R", {-0.1f, 0, 0});
        // The heights 1 to 4 tell the poses apart. Only the attack is synced, so its move takes
        // the 0.5 s of its clip and not the 0.25 s transition.
        Pose(animations_->idle, "idle", {0, 1, 0}, 1.0f);
        Pose(animations_->walk, "walk", {0, 2, 0}, 2.0f);
        Pose(animations_->prepareToAttack, "aim", {0, 3, 0}, 1.0f);
        Pose(animations_->attack, "attack", {0, 4, 0}, 0.5f, true);
        animator_ = &gun.AddComponent<RangedWeaponAnimator>();
        animator_->Init(player_, ik_);
    }
    engine::Transform& Child(engine::GameObject& parent, const char* name, glm::vec3 at) {
        auto& o = engine::GameObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        // Set after the parenting, so that the position is an offset from the parent.
        o.GetTransform().SetLocalPosition(at);
        return o.GetTransform();
    }
    // Fills in one pose and makes its point as a child of the gun, so animations_ has to be set
    // before the first call.
    void Pose(WeaponAnimation& a, const char* name, glm::vec3 at, float length, bool sync = false) {
        auto clip = std::make_shared<engine::anim::AnimationClip>();
        clip->name = name;
        clip->length = length;
        a.clip = clip;
        a.sync = sync;
        a.transition = 0.25f;
        a.point = &Child(animations_->GetGameObject(), name, at);
    }
    float ModelHeight() const { return animations_->model->LocalPosition().y; }
    // Rounds to the nearest whole frame at 60 a second: 0.125 s is 7.5 frames, and adding 0.5
    // before the cast makes it 8.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // These pointers own nothing. The components belong to the objects that SetUp makes anew for
    // each test.
    engine::anim::Animator* player_ = nullptr;
    rumpus::gameplay::character::IKAnimancer* ik_ = nullptr;
    WeaponAnimations* animations_ = nullptr;
    RangedWeaponAnimator* animator_ = nullptr;
};

TEST_F(WeaponAnimatorsTest, EachStepPlaysItsClipAndMovesTheGunIntoItsPose) {
    struct Case {
        const char* name;
        std::function<void(RangedWeaponAnimator&)> step;
        const char* clip;
        double settled;  // seconds until the pose is reached: the transition, or the clip when synced
        float height;
    };
    // The cases run in a row on one animator, so each move starts from the pose the last one left.
    // Neighbouring cases differ in height, or the check half way would mean nothing.
    const Case cases[] = {
        {"idle", [](RangedWeaponAnimator& a) { a.Idle(); }, "idle", 0.25, 1.0f},
        {"walk", [](RangedWeaponAnimator& a) { a.Walk(false); }, "walk", 0.25, 2.0f},
        {"attack (synced)", [](RangedWeaponAnimator& a) { a.Attack(); }, "attack", 0.5, 4.0f},
        {"ready", [](RangedWeaponAnimator& a) { a.PrepareToAttack(); }, "aim", 0.25, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.step(*animator_);
        ASSERT_NE(player_->CurrentClip(), nullptr);
        EXPECT_EQ(player_->CurrentClip()->name, c.clip);
        // For the synced attack this is 0.25 s, when a move timed by the transition would already
        // be done. Still being on the way shows that the clip's length sets the pace.
        RunFor(c.settled * 0.5);
        EXPECT_NE(ModelHeight(), c.height) << "still on its way";
        // The extra 0.05 s is three frames of slack, so that rounding to whole frames cannot end
        // the wait too early.
        RunFor(c.settled * 0.5 + 0.05);
        EXPECT_NEAR(ModelHeight(), c.height, 1e-4f);
    }
}

TEST_F(WeaponAnimatorsTest, WalkingAgainChangesNothingAndAimingWalksInTheReadyPose) {
    animator_->Walk(true);
    RunFor(0.5);
    EXPECT_NEAR(ModelHeight(), 3.0f, 1e-4f) << "aiming while walking";
    const auto walking = player_->CurrentState();
    // The body is already walking, so this call is ignored along with its flag: the model stays at
    // the aiming height 3 and does not go down to the walk pose at 2.
    animator_->Walk(false);
    RunFor(0.5);
    EXPECT_EQ(player_->CurrentState(), walking) << "not restarted";
    EXPECT_NEAR(ModelHeight(), 3.0f, 1e-4f);
}

}  // namespace
}  // namespace testing_support
