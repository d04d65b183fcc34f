// Life-cycle callbacks that change the structure being walked: spawning, adding components,
// enabling siblings, destroying again. These run under the address sanitizer in CI, where a walk
// over a list that a callback reallocated is a hard failure.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Runs a hook from the chosen callback.
struct Hook : engine::Component {
    // Either may stay empty. Calling an empty std::function throws, hence the test before each
    // call.
    std::function<void(Hook&)> onDisable, onDestroy;
    int destroyed = 0;
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        ++destroyed;
        if (onDestroy) onDestroy(*this);
    }
};

// Records the calls other than Update, which has its own count.
struct Tally : engine::Component {
    // Static, so that the entries of destroyed components stay readable. Both this list and the
    // counter carry over between tests unless SetUp resets them.
    static inline std::vector<std::string> calls;
    static inline int updates = 0;
    void Awake() override { calls.push_back(GetGameObject().Name() + ":Awake"); }
    void Update() override { ++updates; }
    void OnDisable() override { calls.push_back(GetGameObject().Name() + ":OnDisable"); }
    void OnDestroy() override { calls.push_back(GetGameObject().Name() + ":OnDestroy"); }
};

class StructuralChangeTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        Tally::calls.clear();
        Tally::updates = 0;
        // Taken last, so that the scene and whatever the engine set up itself are not counted as
        // left over.
        baseline_ = engine::Object::LiveCount();
    }
    // The subtraction is unsigned: fewer live objects than the baseline would wrap to a huge
    // number, which still fails a comparison with 0.
    size_t Extra() const { return engine::Object::LiveCount() - baseline_; }
    size_t baseline_ = 0;
};

TEST_F(StructuralChangeTest, ChildrenSpawningUnderTheirDyingParentGoWithIt) {
    GameObject& parent = GameObject::Create("Parent");
    for (int i = 0; i < 3; ++i) {
        auto& hook = GameObject::Create("Child", &parent.GetTransform()).AddComponent<Hook>();
        // Runs while the parent is being torn down, and adds to the same children that the
        // teardown is working through. The parent may be captured by reference because children
        // are destroyed before it.
        hook.onDestroy = [&parent](Hook&) {
            GameObject::Create("Spawn", &parent.GetTransform()).AddComponent<Tally>();
        };
    }
    Frames(1);
    GameObject::Destroy(parent);
    // The first frame carries out the destroy. The second would give a spawn that slipped through
    // the chance to wake or update.
    Frames(2);
    EXPECT_EQ(Extra(), 0u);
    EXPECT_TRUE(Tally::calls.empty()) << "an object born into a dying parent never wakes";
    EXPECT_EQ(Tally::updates, 0);
}

TEST_F(StructuralChangeTest, AComponentAddedWhileItsObjectIsDestroyedNeverJoinsTheFrame) {
    struct Case {
        const char* name;
        bool fromOnDisable;
    };
    for (const Case c : {Case{"from OnDisable", true}, Case{"from OnDestroy", false}}) {
        SCOPED_TRACE(c.name);
        GameObject& o = GameObject::Create("Late");
        auto& hook = o.AddComponent<Hook>();
        o.AddComponent<Hook>();  // a second entry in the list the destroy walks
        // Several additions rather than one, to make it likelier that a growing list reallocates
        // during the walk. The same function is hung on OnDisable or OnDestroy, depending on the
        // case, since each interrupts the teardown at a different point.
        auto add = [](Hook& h) {
            for (int i = 0; i < 4; ++i) h.GetGameObject().AddComponent<Tally>();
        };
        (c.fromOnDisable ? hook.onDisable : hook.onDestroy) = add;
        Frames(1);
        GameObject::Destroy(o);
        Frames(2);
        EXPECT_EQ(Extra(), 0u);
        EXPECT_TRUE(Tally::calls.empty());
        EXPECT_EQ(Tally::updates, 0);
    }
}

TEST_F(StructuralChangeTest, EnablingASiblingWhileTheObjectIsDestroyedLeavesNothingInTheFrame) {
    GameObject& o = GameObject::Create("Pair");
    auto& sleeper = o.AddComponent<Tally>();
    // Disabled before the first frame, so any update counted later could only come from the waker
    // switching it on.
    sleeper.SetEnabled(false);
    auto& waker = o.AddComponent<Hook>();
    // Enables the sibling in the middle of the object's teardown. Being enabled must not put it in
    // the frame's update list once its object is dying.
    waker.onDisable = [&sleeper](Hook&) { sleeper.SetEnabled(true); };
    Frames(1);
    GameObject::Destroy(o);
    Frames(2);
    EXPECT_EQ(Extra(), 0u);
    EXPECT_EQ(Tally::updates, 0);
}

TEST_F(StructuralChangeTest, AnObjectSwitchedOffByItsOwnAwakeStaysOff) {
    struct HideOnAwake : engine::Component {
        int updates = 0;
        void Awake() override { GetGameObject().SetActive(false); }
        void Update() override { ++updates; }
    };
    GameObject& parent = GameObject::Create("Parent");
    // An inactive parent holds back every Awake below it, so they all run in one walk when the
    // parent is activated further down.
    parent.SetActive(false);
    GameObject& o = GameObject::Create("Hidden", &parent.GetTransform());
    // Must be added before the Tally: its Awake switches the object off before the walk reaches
    // the second component, which then must not wake.
    auto& hider = o.AddComponent<HideOnAwake>();
    o.AddComponent<Tally>();
    GameObject& sibling = GameObject::Create("Sibling", &parent.GetTransform());
    // Shows that the walk goes on past the hidden object; the one Awake entry and the one update
    // expected below are both from here.
    sibling.AddComponent<Tally>();
    parent.SetActive(true);
    Frames(1);
    EXPECT_FALSE(o.ActiveInHierarchy());
    EXPECT_EQ(hider.updates, 0);
    EXPECT_EQ(Tally::calls, std::vector<std::string>{"Sibling:Awake"})
        << "the hidden object's other component sleeps";
    EXPECT_EQ(Tally::updates, 1);
}

TEST_F(StructuralChangeTest, DestroyingTwiceInOneFrameDestroysOnce) {
    GameObject& o = GameObject::Create("Twice");
    auto& hook = o.AddComponent<Hook>();
    // Asks for the destroy once more from inside the destroy itself, on top of the repeated
    // requests made below.
    hook.onDestroy = [](Hook& h) { GameObject::Destroy(h.GetGameObject()); };
    auto& component = o.AddComponent<Tally>();
    Frames(1);
    // The component is queued both on its own and through its object, each of them twice. Still
    // only one OnDisable and one OnDestroy may be logged.
    GameObject::Destroy(component);
    GameObject::Destroy(o);
    GameObject::Destroy(o);
    GameObject::Destroy(component);
    Ref<Hook> ref(&hook);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Extra(), 0u);
    EXPECT_EQ(Tally::calls, (std::vector<std::string>{"Twice:Awake", "Twice:OnDisable", "Twice:OnDestroy"}));
}

TEST_F(StructuralChangeTest, DestroyingAnObjectWithThreeChildrenDestroysEachOnceChildrenFirst) {
    GameObject& parent = GameObject::Create("P");
    parent.AddComponent<Tally>();
    std::vector<Ref<GameObject>> children;
    for (const char* name : {"A", "B", "C"}) {
        GameObject& child = GameObject::Create(name, &parent.GetTransform());
        child.AddComponent<Tally>();
        children.emplace_back(&child);
    }
    Frames(1);
    // Drops the Awake entries, so the expected list begins with the teardown.
    Tally::calls.clear();
    GameObject::Destroy(parent);
    Frames(1);
    for (auto& c : children) EXPECT_FALSE(c);
    EXPECT_EQ(Extra(), 0u);
    // Each child finishes both calls before the next one begins, in order of creation, and the
    // parent comes last.
    EXPECT_EQ(Tally::calls,
              (std::vector<std::string>{"A:OnDisable", "A:OnDestroy", "B:OnDisable", "B:OnDestroy",
                                        "C:OnDisable", "C:OnDestroy", "P:OnDisable", "P:OnDestroy"}));
}

TEST_F(StructuralChangeTest, ObjectsSpawnedWhileTheirSceneUnloadsGoWithIt) {
    struct Case {
        const char* name;
        bool otherSceneActive;
        bool spawnSurvives;
    };
    const Case cases[] = {{"the unloading scene is active", false, false},
                          {"another scene is active", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene& level = engine_->Scenes().CreateScene("Level");
        engine::Scene& other = engine_->Scenes().CreateScene("Other");
        // The active scene receives objects created without a parent. Both cases start with Level
        // active, so the holder belongs to Level.
        engine_->Scenes().SetActiveScene(level);
        GameObject& holder = GameObject::Create("Holder");
        Ref<GameObject> spawned, spawnedChild;
        // Captures the locals by reference, which holds because the unload runs within the same
        // pass of the loop.
        holder.AddComponent<Hook>().onDestroy = [&](Hook& h) {
            // Without a parent it lands in whichever scene is active at the unload: Level in the
            // first case, where it dies too, and Other in the second, where it survives.
            spawned = Ref<GameObject>(&GameObject::Create("Spawned"));
            spawned->AddComponent<Tally>();
            // With a parent it belongs to the dying holder, so it goes in both cases whatever
            // scene is active.
            spawnedChild = Ref<GameObject>(&GameObject::Create("SpawnedChild", &h.GetTransform()));
        };
        Frames(1);
        if (c.otherSceneActive) engine_->Scenes().SetActiveScene(other);
        engine_->Scenes().UnloadSceneAsync("Level");
        Frames(1);
        EXPECT_FALSE(spawnedChild);
        EXPECT_EQ(static_cast<bool>(spawned), c.spawnSurvives);
        if (spawned) {
            EXPECT_EQ(spawned->GetScene(), &other);
            EXPECT_EQ(GameObject::Find("Spawned"), spawned.Get());
            GameObject::Destroy(*spawned);
        }
        // Clears the second scene too, so the next case can create both names again and start from
        // the baseline.
        engine_->Scenes().UnloadSceneAsync("Other");
        Frames(1);
        EXPECT_EQ(Extra(), 0u);
    }
}

}  // namespace
