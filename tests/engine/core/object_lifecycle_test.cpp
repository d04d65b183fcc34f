/*
 * Drives real frames through the engine and checks in which order component callbacks run and when
 * handles go null. Recorder components append to one shared static list, so a test can read the
 * order of calls across several objects. That list is emptied during set-up, and Frames then lets
 * deferred work such as destroys take place. A tag set after AddComponent returns is missing from
 * callbacks that ran inside that call. The axes test at the end stands apart, building an engine
 * of its own to check the direction convention of transforms.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Records every life-cycle call as "name:Call".
struct Recorder : engine::Component {
    // Static, so that the OnDestroy entries can still be read once the recorders that wrote them
    // are gone.
    static inline std::vector<std::string> calls;
    std::string tag;
    void Log(const char* what) { calls.push_back(tag + ":" + what); }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

struct Thrower : engine::Component {
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number shows how often the engine came back after an
        // exception.
        ++updates;
        throw std::runtime_error("boom");
    }
};

class ObjectLifecycleTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // The base set-up runs first, because the next line already goes through engine_.
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        Recorder::calls.clear();
    }
};

TEST_F(ObjectLifecycleTest, HandlesReadNullOnlyAfterTheDeferredDestroy) {
    GameObject& o = GameObject::Create("Box");
    auto& r = o.AddComponent<Recorder>();
    Ref<GameObject> ref(&o);
    Ref<Recorder> componentRef(&r);
    GameObject::Destroy(o);
    EXPECT_TRUE(ref) << "destroy is deferred to the end of the frame";
    Frames(1);
    // One destroy of the object clears the handle to its component as well.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(ref.Get(), nullptr);
    // A dead handle can be probed with Get, which gives nullptr, but access through the arrow
    // throws instead of dereferencing null.
    EXPECT_THROW(ref->Name(), engine::NullReferenceError);

    // A new object reusing the slot is not reachable through the old handle.
    GameObject& again = GameObject::Create("Other");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(&again));
}

TEST_F(ObjectLifecycleTest, LifeCycleRunsInOrderAndDeactivationPropagates) {
    GameObject& parent = GameObject::Create("Parent");
    parent.AddComponent<Recorder>().tag = "p";
    GameObject& child = GameObject::Create("Child", &parent.GetTransform());
    child.AddComponent<Recorder>().tag = "c";
    Frames(1);
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // This frame adds nothing to the list: no Update stands between the OnDisable and OnEnable
    // pairs, and Start does not come again after reactivation.
    Frames(1);
    parent.SetActive(true);
    // The destroy waits for the frame, so both objects still get one more Update and LateUpdate.
    // Teardown then goes child first, whereas SetActive goes parent first.
    GameObject::Destroy(parent);
    Frames(1);
    // Tags are assigned after Awake/OnEnable ran, hence the empty names of the first two calls.
    std::vector<std::string> expected = {
        ":Awake",      ":OnEnable",   ":Awake",       ":OnEnable",    "p:Start",      "c:Start",
        "p:Update",    "c:Update",    "p:LateUpdate", "c:LateUpdate", "p:OnDisable",  "c:OnDisable",
        "p:OnEnable",  "c:OnEnable",  "p:Update",     "c:Update",     "p:LateUpdate", "c:LateUpdate",
        "c:OnDisable", "c:OnDestroy", "p:OnDisable",  "p:OnDestroy"};
    EXPECT_EQ(Recorder::calls, expected);
}

TEST_F(ObjectLifecycleTest, InactiveObjectIsNotAwokenUntilActivated) {
    GameObject& o = GameObject::Create("Sleeper");
    // Switched off before the component is added, which holds back Awake. The tag is therefore set
    // in time, and all five later entries carry "s".
    o.SetActive(false);
    o.AddComponent<Recorder>().tag = "s";
    Frames(2);
    EXPECT_TRUE(Recorder::calls.empty());
    o.SetActive(true);
    Frames(1);
    EXPECT_EQ(Recorder::calls,
              (std::vector<std::string>{"s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:LateUpdate"}));
}

TEST_F(ObjectLifecycleTest, AThrowingUpdateIsLoggedWithItsOriginAndTheFrameGoesOn) {
    GameObject& o = GameObject::Create("Faulty");
    auto& t = o.AddComponent<Thrower>();
    // Added after the thrower on the same object: its three updates show that an exception ends
    // only the faulty call, not the rest of the frame.
    o.AddComponent<Recorder>().tag = "after";
    Frames(3);
    EXPECT_EQ(t.updates, 3);
    EXPECT_EQ(std::count(Recorder::calls.begin(), Recorder::calls.end(), "after:Update"), 3);
    EXPECT_EQ(log_->Count("Thrower.Update on 'Faulty': boom"), 3);
}

TEST_F(ObjectLifecycleTest, ComponentLookupsOnSelfParentsAndChildren) {
    GameObject& root = GameObject::Create("Root");
    auto& rootRecorder = root.AddComponent<Recorder>();
    GameObject& mid = GameObject::Create("Mid", &root.GetTransform());
    GameObject& leaf = GameObject::Create("Leaf", &mid.GetTransform());
    auto& leafRecorder = leaf.AddComponent<Recorder>();
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &leafRecorder);
    // The search starts on the object itself, so the leaf finds its own recorder above, while mid
    // has none and climbs to the root.
    EXPECT_EQ(mid.GetComponentInParent<Recorder>(), &rootRecorder);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 2u);
    mid.SetActive(false);
    // Switching mid off also hides the leaf below it, so the count falls from 2 to 1; passing true
    // includes inactive objects and gives 2 again. Find still reaches the leaf, by a path relative
    // to the root.
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(root.GetTransform().Find("Mid/Leaf"), &leaf.GetTransform());
}

TEST_F(ObjectLifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : engine::Component {
        void Update() override {
            if (!spawned) {
                // Set first, so that two frames make a single spawn. The spawned recorder misses
                // the frame it was born in and has one Update after the second.
                spawned = true;
                GameObject::Create("Spawned").AddComponent<Recorder>().tag = "n";
            }
        }
        bool spawned = false;
    };
    GameObject::Create("Spawner").AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(std::count(Recorder::calls.begin(), Recorder::calls.end(), "n:Update"), 0);
    Frames(1);
    EXPECT_EQ(std::count(Recorder::calls.begin(), Recorder::calls.end(), "n:Update"), 1);
}

}  // namespace

namespace {

TEST(TransformAxes, RightIsTheRightHandSideOfSomethingFacingForward) {
    engine::Engine engine;
    engine.Scenes().CreateScene("Axes");
    auto& viewer = engine::GameObject::Create("Viewer");
    viewer.GetTransform().LookAt({0, 0, 5});
    // Facing +Z with +Y up, the right hand points along -X, and up × right = forward.
    EXPECT_NEAR(glm::distance(viewer.GetTransform().Right(), glm::vec3(-1, 0, 0)), 0.0f, 1e-5f);
    // Pins the handedness: (0, 1, 0) × (-1, 0, 0) = (0, 0, 1), which is forward here. Swapping the
    // operands would flip the sign.
    EXPECT_NEAR(glm::distance(glm::cross(viewer.GetTransform().Up(), viewer.GetTransform().Right()),
                              viewer.GetTransform().Forward()),
                0.0f, 1e-5f);
    viewer.GetTransform().LookAt({5, 0, 0});  // turning to face +X puts +Z on the right
    EXPECT_NEAR(glm::distance(viewer.GetTransform().Right(), glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    // A positive quarter turn about +Y carries +Z onto +X, so looking along +X must equal that
    // rotation.
    EXPECT_TRUE(engine::ApproximatelyEqual(viewer.GetTransform().Rotation(),
                                           glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))));
}

}  // namespace
