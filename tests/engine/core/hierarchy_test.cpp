/*
 * Checks what a change in the object tree does to everything below it: life cycle calls, scene
 * membership, world pose and the order of siblings. The tests build small trees, move objects with
 * SetParent and compare the state afterwards. Destroys and scene unloads need a frame to take
 * effect, so Frames(1) stands between such a change and the checks that depend on it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Counts its life cycle calls, so a missing call and a repeated one both show.
struct Counting : engine::Component {
    int awake = 0, enable = 0, disable = 0, update = 0;
    void Awake() override { ++awake; }
    void OnEnable() override { ++enable; }
    void OnDisable() override { ++disable; }
    void Update() override { ++update; }
};

// A copy of the four counters that can be compared and printed, so one check covers them all and a
// failure shows each value.
struct Counts {
    int awake, enable, disable, update;
    bool operator==(const Counts&) const = default;
};
Counts Of(const Counting& c) { return {c.awake, c.enable, c.disable, c.update}; }
// Lies in the same namespace as Counts, which is how GoogleTest finds it when it prints a failed
// comparison.
std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "{awake " << c.awake << ", enable " << c.enable << ", disable " << c.disable << ", update "
              << c.update << "}";
}

class HierarchyTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
    }
};

enum class Place { ActiveParent, InactiveParent, Root };

// Every case runs one frame at the old parent and one at the new. From active to root the object
// stays active, so there is no new enable and no disable, but two updates. From inactive to active
// nothing runs in the first frame, and the move brings the awake, the enable and one update.
TEST_F(HierarchyTest, ReparentingAcrossActiveAndInactiveParentsRunsTheLifeCycleForTheWholeSubtree) {
    struct Case {
        const char* name;
        Place from, to;
        bool activeAfter;
        Counts after;  // for the moved object and its child alike, one frame after the move
    };
    const Case cases[] = {
        {"active to inactive", Place::ActiveParent, Place::InactiveParent, false, {1, 1, 1, 1}},
        {"inactive to active", Place::InactiveParent, Place::ActiveParent, true, {1, 1, 0, 1}},
        {"inactive to root", Place::InactiveParent, Place::Root, true, {1, 1, 0, 1}},
        {"active to root", Place::ActiveParent, Place::Root, true, {1, 1, 0, 2}},
        {"inactive to inactive", Place::InactiveParent, Place::InactiveParent, false, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& on = GameObject::Create("On");
        GameObject& off = GameObject::Create("Off");
        GameObject& otherOff = GameObject::Create("OtherOff");
        off.SetActive(false);
        otherOff.SetActive(false);
        // The flag selects the second inactive parent for the destination. That makes "inactive to
        // inactive" a move between two different parents instead of a call that changes nothing.
        auto parentFor = [&](Place p, bool second) -> engine::Transform* {
            if (p == Place::Root) return nullptr;
            if (p == Place::ActiveParent) return &on.GetTransform();
            return second ? &otherOff.GetTransform() : &off.GetTransform();
        };
        GameObject& moved = GameObject::Create("Moved", parentFor(c.from, false));
        // The child is never moved itself. Its counts must match only because it hangs below the
        // moved object.
        GameObject& child = GameObject::Create("Child", &moved.GetTransform());
        auto& m = moved.AddComponent<Counting>();
        auto& k = child.AddComponent<Counting>();
        Frames(1);
        moved.GetTransform().SetParent(parentFor(c.to, true));
        Frames(1);
        EXPECT_EQ(moved.ActiveInHierarchy(), c.activeAfter);
        EXPECT_EQ(child.ActiveInHierarchy(), c.activeAfter);
        EXPECT_EQ(Of(m), c.after);
        EXPECT_EQ(Of(k), c.after);
        for (auto* o : {&on, &off, &otherOff, &moved}) GameObject::Destroy(*o);
        // Lets the destroys take effect before the next case creates objects with the same names.
        Frames(1);
    }
}

// The subtree moves into the persistent scene by being placed under an object that already lives
// there. The grandchild is then detached, to show that its own record of the scene was updated and
// not just that of the moved root.
TEST_F(HierarchyTest, EveryDescendantFollowsItsRootIntoTheNewScene) {
    engine::Scene& level = *engine_->Scenes().ActiveScene();
    GameObject& keeper = GameObject::Create("Keeper");
    // Puts the keeper into the persistent scene, which outlives the unloading of the level.
    GameObject::DontDestroyOnLoad(keeper);
    engine::Scene* persistent = &engine_->Scenes().PersistentScene();
    GameObject& moved = GameObject::Create("Moved");
    GameObject& child = GameObject::Create("Child", &moved.GetTransform());
    GameObject& grandchild = GameObject::Create("Grandchild", &child.GetTransform());
    grandchild.AddComponent<Counting>();
    // Confirms the starting point, so the later check proves a change of scene.
    ASSERT_EQ(grandchild.GetScene(), &level);

    moved.GetTransform().SetParent(&keeper.GetTransform());
    for (auto* o : {&moved, &child, &grandchild}) EXPECT_EQ(o->GetScene(), persistent) << o->Name();

    // The old scene goes away; the grandchild, now a root, must land in the scene it lives in.
    engine_->Scenes().UnloadSceneAsync(level.Name());
    Frames(1);
    // Turns false once its object is destroyed, so it shows first that the grandchild survived the
    // unload and at the end that the destroy went through.
    Ref<GameObject> g(&grandchild);
    ASSERT_TRUE(g);
    grandchild.GetTransform().SetParent(nullptr);
    EXPECT_EQ(grandchild.GetScene(), persistent);
    EXPECT_EQ(GameObject::Find("Grandchild"), &grandchild);
    GameObject::Destroy(grandchild);
    Frames(1);
    EXPECT_FALSE(g);
}

// Moves a child under a parent and back to the root, and expects its world matrix to stay the same
// both times. Only the local values may change: the child at (3, 3, 3) under the parent at (0, 1,
// 0) with scale (2, 1, 0.5) needs the local position (1.5, 2, 6).
TEST_F(HierarchyTest, ReparentingKeepsTheWorldPoseUnderRotatedNonUniformAndMirroredParents) {
    auto yaw = [](float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); };
    auto roll = [](float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); };
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    struct Case {
        const char* name;
        Pose parent, child;  // the child's pose is its world pose before the move
    };
    // A position, a rotation and a scale cannot express shear. The one parent with unequal scale
    // sizes is therefore paired with a child turned by exactly 90 degrees, where the axes still
    // line up. A pair that needs shear could not keep its world matrix.
    const Case cases[] = {
        {"rotated", {{1, 2, 3}, yaw(30), {1, 1, 1}}, {{4, 0, -2}, roll(45), {1, 2, 3}}},
        {"non-uniform", {{0, 1, 0}, {1, 0, 0, 0}, {2, 1, 0.5f}}, {{3, 3, 3}, yaw(90), {1, 1, 1}}},
        {"mirrored", {{0, 0, 0}, {1, 0, 0, 0}, {-1, 1, 1}}, {{2, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}}},
        {"mirrored and rotated", {{5, 0, 0}, roll(90), {-1, 1, 1}}, {{1, 2, 0}, yaw(30), {1, 2, 1}}},
        {"mirrored twice", {{0, 0, 1}, yaw(10), {-2, -2, 2}}, {{0, 1, 0}, roll(20), {0.5f, 1, 1}}},
    };
    // Compares the matrices element by element, since converting to local values and back costs
    // some rounding.
    auto near = [](const glm::mat4& a, const glm::mat4& b) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (std::abs(a[c][r] - b[c][r]) > 1e-4f) return false;
        return true;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = GameObject::Create("Parent");
        parent.GetTransform().SetLocalPosition(c.parent.position);
        parent.GetTransform().SetLocalRotation(c.parent.rotation);
        parent.GetTransform().SetLocalScale(c.parent.scale);
        auto& t = GameObject::Create("Child").GetTransform();
        // The child has no parent yet, so these local values are its world pose.
        t.SetLocalPosition(c.child.position);
        t.SetLocalRotation(c.child.rotation);
        t.SetLocalScale(c.child.scale);
        const glm::mat4 before = t.LocalToWorld();

        t.SetParent(&parent.GetTransform());
        EXPECT_TRUE(near(t.LocalToWorld(), before)) << "under the parent";
        EXPECT_LT(glm::length(t.Position() - c.child.position), 1e-4f);

        t.SetParent(nullptr);
        EXPECT_TRUE(near(t.LocalToWorld(), before)) << "back at the root";
        // Checked apart from the matrix, because a mirrored matrix can be split in several ways: a
        // minus sign on another axis together with a different rotation gives the same result.
        EXPECT_LT(glm::length(t.LocalScale() - c.child.scale), 1e-4f);
        GameObject::Destroy(parent);
        GameObject::Destroy(t.GetGameObject());
        Frames(1);
    }
}

// Tries the object itself, its child and its grandchild as the new parent. Each attempt must throw
// before it changes a link, so the three parent pointers are checked again after every one.
TEST_F(HierarchyTest, AnObjectCannotBecomeItsOwnParentOrItsDescendantsChild) {
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &root.GetTransform());
    GameObject& grandchild = GameObject::Create("Grandchild", &child.GetTransform());
    for (auto* newParent : {&root, &child, &grandchild}) {
        SCOPED_TRACE(newParent->Name());
        EXPECT_THROW(root.GetTransform().SetParent(&newParent->GetTransform()), std::invalid_argument);
        EXPECT_EQ(root.GetTransform().Parent(), nullptr);
        EXPECT_EQ(child.GetTransform().Parent(), &root.GetTransform());
        EXPECT_EQ(grandchild.GetTransform().Parent(), &child.GetTransform());
    }
}

// The same five letters are created once as children and once as roots, so both lists are tested
// with the same removals.
TEST_F(HierarchyTest, RemovingSiblingsAndRootsKeepsTheOrderOfTheRest) {
    GameObject& parent = GameObject::Create("Parent");
    std::vector<GameObject*> kids, roots;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        kids.push_back(&GameObject::Create(name, &parent.GetTransform()));
        roots.push_back(&GameObject::Create(name));
    }
    auto names = [](const std::vector<GameObject*>& objects) {
        std::string out;
        for (auto* o : objects) out += o->Name();
        return out;
    };
    auto childNames = [&] {
        std::vector<GameObject*> out;
        for (size_t i = 0; i < parent.GetTransform().ChildCount(); ++i)
            out.push_back(&parent.GetTransform().GetChild(i)->GetGameObject());
        return names(out);
    };
    // Takes out b and d, which lie between objects that stay, so a removal that swaps in the last
    // element would spoil the order.
    for (size_t i : {1u, 3u}) {
        GameObject::Destroy(*kids[i]);
        GameObject::Destroy(*roots[i]);
    }
    // The destroyed siblings are still waiting for the end of the frame at this point, so a leaves
    // the list of children before they do.
    kids[0]->GetTransform().SetParent(nullptr);  // now the last root
    Frames(1);
    EXPECT_EQ(childNames(), "ce");
    GameObject::Create("f", &parent.GetTransform());
    kids[4]->GetTransform().SetParent(nullptr);
    EXPECT_EQ(childNames(), "cf");
    // After the parent come the remaining roots a, c and e, then the former children a and e in
    // the order in which they were detached.
    EXPECT_EQ(names(engine_->Scenes().ActiveScene()->RootObjects()), "Parentaceae");
}

// The version lets an observer notice that a world pose may have changed without comparing poses.
// It has to change for a move of any ancestor, and reading it must not use up a later change.
TEST_F(HierarchyTest, WorldPoseAndVersionFollowEveryAncestorChange) {
    GameObject& top = GameObject::Create("Top");
    GameObject& mid = GameObject::Create("Mid", &top.GetTransform());
    auto& leaf = GameObject::Create("Leaf", &mid.GetTransform()).GetTransform();
    leaf.SetLocalPosition({0, 0, 1});
    const auto quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

    // Marked twice with nothing read in between, then only the version read, then moved again:
    // each change an observer could have missed must show in the version.
    top.GetTransform().SetLocalPosition({1, 0, 0});
    mid.GetTransform().SetLocalPosition({0, 1, 0});
    uint64_t seen = leaf.Version();
    top.GetTransform().SetLocalPosition({2, 0, 0});
    EXPECT_NE(leaf.Version(), seen) << "a move of the grandparent after the version was read";
    seen = leaf.Version();
    mid.GetTransform().SetLocalRotation(quarterTurn);
    EXPECT_NE(leaf.Version(), seen);
    seen = leaf.Version();
    EXPECT_EQ(leaf.Version(), seen) << "reading changes nothing";

    // The quarter turn about y carries the leaf's local (0, 0, 1) to (1, 0, 0). Adding mid at (0,
    // 1, 0) and top at (2, 0, 0) gives (3, 1, 0).
    EXPECT_LT(glm::length(leaf.Position() - glm::vec3(3, 1, 0)), 1e-5f);
    EXPECT_TRUE(engine::ApproximatelyEqual(leaf.Rotation(), quarterTurn));
    top.GetTransform().SetLocalRotation(quarterTurn);  // the cached world rotation must follow
    EXPECT_TRUE(engine::ApproximatelyEqual(leaf.Rotation(), quarterTurn * quarterTurn));
    // Cancels one of the two quarter turns above it, so a single one is left in the world
    // rotation.
    leaf.SetLocalRotation(glm::inverse(quarterTurn));
    EXPECT_TRUE(engine::ApproximatelyEqual(leaf.Rotation(), quarterTurn));
    EXPECT_EQ(leaf.LossyScale(), glm::vec3(1.0f));
    // Changes only the parent's scale, after the leaf's world scale has been read once, so an
    // outdated cached value would show here.
    mid.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(leaf.LossyScale(), glm::vec3(2.0f));
}

}  // namespace
