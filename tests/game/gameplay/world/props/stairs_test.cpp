// The climb: once per stairs, input off on the way up, the camera stepping from point to point
// (even when a blend never reports its end), the focus blend speed as it was afterwards, and the
// walk on rails going on at the top.
#include "game/gameplay/world/props/stairs.h"

#include <gtest/gtest.h>

#include <vector>

#include "props_fixture.h"

namespace rumpus::gameplay::world::props {
namespace {

// Takes the camera's place: it records which points are focused and released, and lets a test
// decide whether blends report their end.
class RecordingFocus : public IStepFocus {
  public:
    bool endsBlends = true;  // false: every blend is cut short by a newer focus and never ends
    std::vector<engine::Transform*> focused, released;
    float blendSpeed = 2.f;

    void Focus(engine::Transform& point) override {
        // The point is recorded before the signal goes out, because listeners run inside this call
        // and may focus the next point straight away.
        focused.push_back(&point);
        if (endsBlends) blendEnd_.Dispatch();
    }
    void Release(engine::Transform& point) override { released.push_back(&point); }
    float BlendSpeed() const override { return blendSpeed; }
    void SetBlendSpeed(float speed) override { blendSpeed = speed; }
    ioc::Signal<>& OnBlendEnd() override { return blendEnd_; }

  private:
    ioc::Signal<> blendEnd_;
};

class StairsTest : public testing_support::PropsTest {
  protected:
    void SetUp() override {
        PropsTest::SetUp();
        focus_ = std::make_shared<RecordingFocus>();
        // Bound before any stairs are made, since MakeStairs injects them at once.
        injector_.Bind<IStepFocus>().ToValue(focus_);
    }
    engine::GameObject& Child(engine::GameObject& parent, const char* name, glm::vec3 at) {
        auto& o = engine::GameObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        // This is a world position, even for a child of a child: the steps give their full z
        // although their parent already stands at z 12.
        o.GetTransform().SetPosition(at);
        return o;
    }
    // The step points named one by one, or as the children of their parent.
    Stairs& MakeStairs(bool namedPoints = false) {
        auto& o = engine::GameObject::Create("Stairs");
        Child(o, "Foot", {0, 0, 8}).AddComponent<core::TriggerSource>();
        Child(o, "Start", {0, 0, 12}).AddComponent<core::TriggerSource>();
        auto& points = Child(o, "Points", {0, 0, 12});
        // Step 1 lies at height 0.5 and z 14, step 3 at height 1.5 and z 18, just before the top
        // at z 19.
        for (int step : {1, 2, 3})
            Child(points, ("Step " + std::to_string(step)).c_str(), {0, 0.5f * step, 12.f + 2 * step});
        Child(o, "Top", {0, 1.5f, 19});
        auto& stairs = o.AddComponent<Stairs>();
        engine::LoadContext ctx({&o});
        nlohmann::json fields{
            {"enterSource", "Foot"}, {"source", "Start"}, {"endCollider", "Top"}, {"speedMultiplier", 0.5}};
        if (namedPoints)
            fields["points"] = {"Points/Step 1", "Points/Step 2", "Points/Step 3"};
        else
            fields["pointParent"] = "Points";
        // The fields are paths below the stairs, so the children must all exist by now.
        stairs.Load(fields, ctx);
        injector_.InjectInto(stairs);
        return stairs;
    }
    static void Enter(Stairs& stairs, const char* trigger, Character& c) {
        auto* source =
            stairs.GetTransform().Find(trigger)->GetGameObject().GetComponent<core::TriggerSource>();
        source->OnEnter(*c.GetComponent<engine::physics::Collider>());
    }
    // Gives up after 3600 frames without failing, so the caller has to check the phase itself.
    void ClimbToTheTop(Stairs& stairs) {
        for (int i = 0; i < 60 * 60 && stairs.CurrentPhase() != Stairs::Phase::Done; ++i) Frames(1);
    }

    std::shared_ptr<RecordingFocus> focus_;
};

TEST_F(StairsTest, OneClimbWithInputOffThenInputTheBlendSpeedAndTheRailsBack) {
    for (bool endsBlends : {true, false}) {
        SCOPED_TRACE(endsBlends ? "blends end" : "blends never end");
        focus_->endsBlends = endsBlends;
        // The recorder is shared by both passes; without clearing, the second would count the
        // first one's points as well.
        focus_->focused.clear();
        focus_->released.clear();
        Character& c = MakeLevel({0, 0, 6});
        // The flag also chooses how the points are given, so the two passes cover both the named
        // list and the common parent.
        Stairs& stairs = MakeStairs(endsBlends);
        Enter(stairs, "Foot", c);
        EXPECT_EQ(stairs.CurrentPhase(), Stairs::Phase::WalkingToStart);
        EXPECT_TRUE(c.IsFollowing());

        Enter(stairs, "Start", c);
        ASSERT_EQ(stairs.CurrentPhase(), Stairs::Phase::Climbing);
        EXPECT_FALSE(input_->IsEnabled());
        // The starting speed of 2 times the multiplier of 0.5.
        EXPECT_FLOAT_EQ(focus_->blendSpeed, 1.f);
        Frames(2);
        // Entering either trigger again on the way up neither restarts the walk nor the climb.
        Enter(stairs, "Foot", c);
        Enter(stairs, "Start", c);
        EXPECT_FALSE(c.IsFollowing());
        EXPECT_EQ(focus_->focused.size(), 1u);
        // The top stays inactive during the climb and is switched on only once it is done.
        EXPECT_FALSE(stairs.GetTransform().Find("Top")->GetGameObject().ActiveSelf());

        ClimbToTheTop(stairs);
        ASSERT_EQ(stairs.CurrentPhase(), Stairs::Phase::Done);
        // One focus for each of the three steps, also in the pass where no blend reports its end
        // and the climb has to go on without it.
        ASSERT_EQ(focus_->focused.size(), 3u);
        EXPECT_EQ(focus_->released, focus_->focused) << "every step point let go, in order";
        EXPECT_TRUE(input_->IsEnabled());
        EXPECT_FLOAT_EQ(focus_->blendSpeed, 2.f);
        EXPECT_TRUE(stairs.GetTransform().Find("Top")->GetGameObject().ActiveSelf());
        EXPECT_GT(c.GetTransform().Position().z, 17.f);
        EXPECT_TRUE(c.IsFollowing()) << "the rails did not restart after the climb";
        engine::GameObject::Destroy(stairs.GetGameObject());
        engine::GameObject::Destroy(c.GetGameObject());
        Frames(1);
    }
}

// The start is a trigger to walk into: stopping at a leg's stand-off from it (a ranged leg's is
// wider than the trigger) left the character standing at the foot of the stairs.
TEST_F(StairsTest, TheWalkToTheStartHeadsForTheStartItself) {
    Character& c = MakeLevel({0, 0, 6});
    leg_->distance = 1.5f;
    Stairs& stairs = MakeStairs();
    Enter(stairs, "Foot", c);
    Frames(1);
    const auto& points = c.Movement()->Points();
    ASSERT_FALSE(points.empty());
    // The path ends at the start's own z of 12. With the leg's stand-off of 1.5 taken off it would
    // end at 10.5.
    EXPECT_NEAR(points.back().z, 12.f, 1e-4f);
}

TEST_F(StairsTest, AClimbCutShortLeavesTheBlendSpeedAsItWas) {
    enum class Cut { LevelEnded, Destroyed };
    for (Cut cut : {Cut::LevelEnded, Cut::Destroyed}) {
        SCOPED_TRACE(cut == Cut::LevelEnded ? "level ended" : "stairs destroyed");
        focus_->blendSpeed = 3.f;
        // Blends that never end keep the climb from finishing early, so it is still under way when
        // it is cut short three frames later.
        focus_->endsBlends = false;
        Character& c = MakeLevel({0, 0, 11});
        Stairs& stairs = MakeStairs();
        Enter(stairs, "Start", c);
        // Checks that the speed really was changed, 3 times 0.5, so that finding 3 again at the
        // end proves it was put back.
        EXPECT_FLOAT_EQ(focus_->blendSpeed, 1.5f);
        Frames(3);
        if (cut == Cut::LevelEnded)
            injector_.GetInstance<levels::LevelEnded>()->Dispatch();
        else
            engine::GameObject::Destroy(stairs.GetGameObject());
        // Long enough for a climb that had not been stopped to carry on and show itself.
        Frames(60 * 10);
        EXPECT_FLOAT_EQ(focus_->blendSpeed, 3.f);
        // The phase can be read only in this pass; in the other one the stairs no longer exist.
        if (cut == Cut::LevelEnded) {
            EXPECT_NE(stairs.CurrentPhase(), Stairs::Phase::Done)
                << "the climb went on after the level ended";
            engine::GameObject::Destroy(stairs.GetGameObject());
        }
        engine::GameObject::Destroy(c.GetGameObject());
        Frames(1);
    }
}

TEST(StairsStep, AStepIsWalkedToATenthShortOnTheGround) {
    // The tenth is taken from the level distance, and the height stays the point's own. From z 0
    // to z 10 the distance is 10, so the target is z 9 at height 2. In the last case the start is
    // straight above the point: there is no level distance to shorten, and the point itself comes
    // back.
    const struct {
        glm::vec3 point, from, expected;
    } cases[] = {
        {{0, 2, 10}, {0, 0, 0}, {0, 2, 9}},
        {{4, 1, 4}, {-6, 0, 4}, {3, 1, 4}},
        {{1, 1, 1}, {1, 5, 1}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        const glm::vec3 got = Stairs::StepTarget(c.point, c.from);
        EXPECT_NEAR(glm::distance(got, c.expected), 0.f, 1e-5f);
    }
}

}  // namespace
}  // namespace rumpus::gameplay::world::props
