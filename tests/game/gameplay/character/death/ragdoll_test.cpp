/*
 * Builds the packaged enemy model with its ragdoll rig in a real physics world and checks both of
 * its states. While animated, the bone bodies are kinematic and follow the bones; after
 * Toggle(false) or Push they are dynamic and drive them. The tests address bodies by their index
 * in RagdollBones, with the pelvis at 0 as the body that Push throws. The model must be built
 * before the rig, and the rig assigned before the first frame, in which the component starts.
 */
#include "game/gameplay/character/death/ragdoll.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/physics/components/joint_components.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "game/gameplay/character/death/ragdoll_rig.h"
#include "support/engine_fixture.h"

namespace {

using namespace rumpus::gameplay::character;
using engine::GameObject;
using engine::physics::Collider;
using engine::physics::Rigidbody;

class RagdollTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        CopyPackagedContent("Models/Enemy_Kicker.glb");
        // The cache outlives a test, so it is emptied on both sides: this test loads the file just
        // copied, and the next one doesn't inherit its model.
        engine::model::Model::ClearCache();
        engine_->Scenes().CreateScene("Test");
        physics_ = std::make_unique<engine::physics::PhysicsSystem>(*engine_);
        engine::physics::RegisterComponents();
        auto& floor = GameObject::Create("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        // One unit thick and centred at y = -0.5, so the upper face lies at y = 0, the height the
        // resting and falling tests measure from.
        floor.AddComponent<engine::physics::BoxCollider>().SetSize({40, 1, 40});
    }
    void TearDown() override {
        // Physics goes before the engine it was built on.
        physics_.reset();
        engine::physics::Layers::Reset();
        engine::model::Model::ClearCache();
        EngineTest::TearDown();
    }
    // The defaults describe a kinematic root of mass 2. Tests that give the root a velocity or let
    // it fall must turn rootKinematic off.
    struct EnemyOptions {
        glm::vec3 at{0.0f};
        float rootMass = 2.0f;
        bool rootBody = true;
        bool rootKinematic = true;
    };
    // The generated enemy with its ragdoll, animated, its Start run.
    Ragdoll& Enemy(const EnemyOptions& o) {
        auto& enemy = GameObject::Create("Enemy");
        enemy.GetTransform().SetPosition(o.at);
        engine::model::BuildModel(enemy, *engine::model::Model::Load("Models/Enemy_Kicker"));
        if (o.rootBody) {
            auto& root = enemy.AddComponent<Rigidbody>();
            root.SetMass(o.rootMass);
            root.SetKinematic(o.rootKinematic);
        }
        enemy.AddComponent<engine::anim::Animator>();
        auto& ragdoll = enemy.AddComponent<Ragdoll>();
        // Finds its bones in the hierarchy BuildModel has just made, and is assigned before the
        // frame below starts the component.
        ragdoll.ragdollBones = BuildRagdollRig(enemy, *engine::model::Model::Load("Models/Enemy_Kicker"));
        Frames(1);
        return ragdoll;
    }
    static Collider* ColliderOf(const Ragdoll& ragdoll, size_t i) {
        return ragdoll.ragdollBones.Bones()[i]->GetGameObject().GetComponent<Collider>();
    }
    std::unique_ptr<engine::physics::PhysicsSystem> physics_;
};

TEST_F(RagdollTest, TheRigHasElevenJointedBodiesSharingTheMass) {
    Ragdoll& ragdoll = Enemy({});
    const auto bones = ragdoll.ragdollBones.Bones();
    float mass = 0.0f;
    int hinges = 0, cones = 0;
    for (size_t i = 0; i < RagdollBones::kCount; ++i) {
        ASSERT_TRUE(bones[i]) << RagdollBones::kNames[i];
        GameObject& bone = bones[i]->GetGameObject();
        ASSERT_NE(bone.GetComponent<Rigidbody>(), nullptr) << RagdollBones::kNames[i];
        ASSERT_NE(ColliderOf(ragdoll, i), nullptr) << RagdollBones::kNames[i];
        mass += bone.GetComponent<Rigidbody>()->Mass();
        // The comparison adds 1 or 0. Five hinges and five cones make ten joints for eleven
        // bodies: each has one except the pelvis, from which the tree hangs.
        hinges += bone.GetComponent<engine::physics::HingeJoint>() != nullptr;
        cones += bone.GetComponent<engine::physics::ConeTwistJoint>() != nullptr;
    }
    EXPECT_NEAR(mass, RagdollRigOptions{}.totalMass, 1e-4f);
    EXPECT_EQ(hinges, 5);  // spine, knees, elbows
    EXPECT_EQ(cones, 5);   // head, hips, shoulders
    EXPECT_EQ(bones[0]->GetGameObject().GetComponent<engine::physics::PhysicsJoint>(), nullptr);
    // The head's sphere fits inside the head, around the bone's part of the mesh.
    auto* head = dynamic_cast<engine::physics::SphereCollider*>(ColliderOf(ragdoll, 10));
    // The cast gives null for a collider of another shape, so the test stops here instead of
    // reading a radius.
    ASSERT_NE(head, nullptr);
    EXPECT_GT(head->Radius(), 0.1f);
    EXPECT_LT(head->Radius(), 0.2f);
}

TEST_F(RagdollTest, ToggleSwitchesBodiesCollidersAndAnimator) {
    Ragdoll& ragdoll = Enemy({.rootKinematic = false});
    auto* animator = ragdoll.GetComponent<engine::anim::Animator>();
    // Goes out of the animated state, back and out again, so the second ragdoll starts from a
    // state Toggle itself restored.
    for (bool animated : {false, true, false}) {
        // Leftover motion from before the switch is dropped.
        ragdoll.RootBody()->SetVelocity({0, 3, 0});
        // Bodies are kinematic while animated and are left alone then. Only before the middle
        // pass, with the ragdoll on, does this bone get a velocity for Toggle to drop.
        if (!ragdoll.BoneBody(3)->IsKinematic()) ragdoll.BoneBody(3)->SetVelocity({4, 0, 0});
        ragdoll.Toggle(animated);
        SCOPED_TRACE(animated ? "animated" : "ragdoll");
        for (size_t i = 0; i < RagdollBones::kCount; ++i) {
            EXPECT_EQ(ragdoll.BoneBody(i)->IsKinematic(), animated) << RagdollBones::kNames[i];
            EXPECT_EQ(ColliderOf(ragdoll, i)->Enabled(), !animated) << RagdollBones::kNames[i];
        }
        EXPECT_EQ(animator->Enabled(), animated);
        EXPECT_EQ(ragdoll.RootBody()->Velocity(), glm::vec3(0.0f));
        EXPECT_EQ(ragdoll.BoneBody(3)->Velocity(), glm::vec3(0.0f));
    }
}

TEST_F(RagdollTest, AnimatedBodiesFollowTheBonesAndRagdolledBodiesDriveThem) {
    // Raised half a unit, so the pelvis has room to fall once the ragdoll takes over.
    Ragdoll& ragdoll = Enemy({.at = {0, 0.5f, 0}});
    engine::Transform& forearm = *ragdoll.ragdollBones.leftElbow;
    forearm.SetLocalRotation(glm::angleAxis(glm::radians(-80.0f), glm::vec3(1, 0, 0)));
    Frames(2);
    EXPECT_LT(glm::distance(ragdoll.BoneBody(6)->Position(), forearm.Position()), 1e-4f);
    // For unit quaternions a dot product of 1 means the same rotation, so this checks the turn as
    // the line above checks the place.
    EXPECT_GT(glm::dot(ragdoll.BoneBody(6)->Rotation(), forearm.Rotation()), 0.9999f);

    const float pelvisHeight = ragdoll.ragdollBones.pelvis->Position().y;
    ragdoll.Toggle(false);
    Frames(30);
    EXPECT_LT(ragdoll.ragdollBones.pelvis->Position().y, pelvisHeight - 0.1f);
    EXPECT_LT(glm::distance(ragdoll.BoneBody(0)->Position(), ragdoll.ragdollBones.pelvis->Position()), 1e-4f);
}

TEST_F(RagdollTest, PushThrowsThePelvisNeverDownwardsAndNeverWithNaN) {
    // Away from the origin on purpose: a point or velocity taken in the wrong space would show.
    const glm::vec3 at{5, 0, -3};
    struct Case {
        const char* name;
        glm::vec3 direction;
        float rootMass;
        glm::vec3 point;     // from the enemy's position
        // Level push: 1 × 10 ÷ 2 × 2 = 10; with a root of mass 4 it is 10 ÷ 4 × 2 = 5. A downward
        // part is clamped to 0 and the rest brought back to length 1, which is why the diagonal
        // case expects 10 and not 7.07. Straight down leaves a zero vector, which must give no
        // throw instead of NaN.
        glm::vec3 velocity;  // the pelvis's, right after the push: d × pushForce ÷ root mass × 2
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {"straight down: nothing left once clamped", {0, -1, 0}, 2, {0, 1, 0}, {0, 0, 0}},
        {"down and forward: thrown level", {s, -s, 0}, 2, {0, 1, 0}, {10, 0, 0}},
        {"level", {0, 0, 1}, 2, {0, 1, 0}, {0, 0, 10}},
        {"up and forward", {0, s, s}, 2, {0, 1, 0}, {0, 10 * s, 10 * s}},
        {"heavier root: a smaller throw", {0, 0, 1}, 4, {0, 1, 0}, {0, 0, 5}},
        {"a lightning hit's zero point", {0, 0, 1}, 2, -at, {0, 0, 10}},
        {"a point far from the body", {0, 0, 1}, 2, {40, 30, -20}, {0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ragdoll& ragdoll = Enemy({.at = at, .rootMass = c.rootMass});
        // The log keeps growing over the rows, so each row compares with its own starting count.
        const int warnings = log_->Count(engine::LogLevel::Warning);
        ragdoll.Push(at + c.point, c.direction, 10.0f);
        EXPECT_EQ(log_->Count(engine::LogLevel::Warning), warnings);
        Rigidbody& pelvis = *ragdoll.BoneBody(0);
        // No Toggle was called, so Push itself must have let the ragdoll go.
        EXPECT_FALSE(pelvis.IsKinematic());
        EXPECT_LT(glm::distance(pelvis.Velocity(), c.velocity), 1e-3f);
        // Pushed on the pelvis itself: the spin of a lever of a few centimetres (a few hundred
        // rad/s at most on so light a body, before the world's cap), not of one of metres.
        EXPECT_TRUE(engine::IsFinite(pelvis.AngularVelocity()));
        EXPECT_LT(glm::length(pelvis.AngularVelocity()), 400.0f);
        // Gives a bad value time to spread from the pelvis through the joints to the other bones.
        Frames(20);
        for (size_t i = 0; i < RagdollBones::kCount; ++i)
            EXPECT_TRUE(engine::IsFinite(ragdoll.ragdollBones.Bones()[i]->Position()))
                << RagdollBones::kNames[i];
        GameObject::Destroy(ragdoll.GetGameObject());
        Frames(1);
    }
}

TEST_F(RagdollTest, WithoutARootBodyThereIsAWarningAndNoPush) {
    Ragdoll& ragdoll = Enemy({.rootBody = false});
    ragdoll.Push({0, 1, 0}, {0, 0, 1}, 10.0f);
    EXPECT_TRUE(log_->Contains("no root body"));
    EXPECT_FALSE(ragdoll.BoneBody(0)->IsKinematic());  // it still falls
    // Read before any frame runs, so gravity has not added a velocity yet and only a push could
    // have.
    EXPECT_EQ(ragdoll.BoneBody(0)->Velocity(), glm::vec3(0.0f));
}

TEST_F(RagdollTest, ARootBodyThatLostItsColliderHoldsItsPlace) {
    Ragdoll& ragdoll = Enemy({.at = {0, 0.02f, 0}, .rootKinematic = false});
    auto& capsule = ragdoll.GetGameObject().AddComponent<engine::physics::CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});
    Frames(10);
    // From here nothing holds up the dynamic root. Falling freely through the 60 frames below, it
    // would sink by almost 5 m and take the enemy with it, far outside the 0.05 allowed.
    capsule.SetEnabled(false);  // the dead enemy's own collider goes
    ragdoll.Push({0, 1, 0}, {0, 0, 1}, 2.0f);
    Frames(60);
    EXPECT_NEAR(ragdoll.GetTransform().Position().y, 0.02f, 0.05f);
}

TEST_F(RagdollTest, ADroppedRagdollComesToRestWithItsJointsHolding) {
    Ragdoll& ragdoll = Enemy({});
    const auto bones = ragdoll.ragdollBones.Bones();
    // Each bone's place in the bone it hangs from, as the model has it.
    struct Link {
        engine::Transform* parent;
        engine::Transform* child;
        glm::vec3 offset;
    };
    std::vector<Link> links;
    for (const auto& bone : bones) {
        auto* joint = bone->GetGameObject().GetComponent<engine::physics::PhysicsJoint>();
        // Skips the pelvis, which has no joint and so no parent link to check.
        if (!joint) continue;
        for (const auto& other : bones) {
            engine::Transform* t = bone->Parent();
            while (t && t != other.Get()) t = t->Parent();
            // The walk up ended either at the top without meeting the other bone, or the pair is a
            // bone with itself; neither is a link.
            if (!t || other.Get() == bone.Get()) continue;
            // The nearest ragdoll bone above: no other bone of the list lies between.
            bool nearest = true;
            for (const auto& between : bones) {
                engine::Transform* u = bone->Parent();
                while (u && u != other.Get() && u != between.Get()) u = u->Parent();
                // The walk stops at whichever of the two bones comes first. In a chain A above B
                // above C, trying A for C meets B first and rejects A; trying B for C meets
                // nothing between and keeps it.
                if (u == between.Get() && between.Get() != other.Get()) nearest = false;
            }
            if (nearest)
                links.push_back({other.Get(), bone.Get(), other->InverseTransformPoint(bone->Position())});
        }
    }
    // One link for each bone but the pelvis. The offsets are taken before the push, while the
    // model still has its built pose.
    ASSERT_EQ(links.size(), 10u);

    ragdoll.Push({0, 1, 0}, {1, 0, 0.3f}, 1.0f);
    Frames(180);  // 3 s
    for (size_t i = 0; i < RagdollBones::kCount; ++i) {
        // Every body is checked, since a single limb that keeps jittering would be hidden by an
        // average.
        EXPECT_LT(glm::length(ragdoll.BoneBody(i)->Velocity()), 0.05f) << RagdollBones::kNames[i];
        EXPECT_GT(bones[i]->Position().y, -0.05f) << RagdollBones::kNames[i];  // on the floor
    }
    // Carries the stored offset through the parent's new pose. If the joint held, it lands on the
    // child to within 2 cm, however the body has turned.
    for (const Link& link : links)
        EXPECT_LT(glm::distance(link.parent->TransformPoint(link.offset), link.child->Position()), 0.02f)
            << link.child->GetGameObject().Name();
}

}  // namespace
