// The shared point of a target group and the shake of a rig's noise.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_rig.h"
#include "engine/camera/rig_noise.h"
#include "engine/camera/target_group.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "support/engine_fixture.h"

namespace engine::camera {
namespace {

class TargetGroupTest : public testing_support::EngineTest {};

// Each case builds its own group, lets a frame with a camera brain run, and reads back where the
// group object stands. The mean is weighted, so in "weights pull" the members at x = 0 and x = 4
// with weights 1 and 3 give (0 * 1 + 4 * 3) / 4 = 3.
TEST_F(TargetGroupTest, ThePointIsTheWeightedMeanOfLiveMembersThatCount) {
    struct Member {
        glm::vec3 position;
        float weight;
        bool destroyed = false;
    };
    struct Case {
        const char* what;
        std::vector<Member> members;
        std::optional<glm::vec3> expected;  // none: the point stays where it was
    };
    const Case cases[] = {
        {"equal weights", {{{0, 0, 0}, 1}, {{4, 0, 0}, 1}}, glm::vec3(2, 0, 0)},
        {"weights pull", {{{0, 0, 0}, 1}, {{4, 0, 0}, 3}}, glm::vec3(3, 0, 0)},
        {"a zero weight drops out", {{{0, 0, 0}, 0}, {{4, 2, 0}, 1}}, glm::vec3(4, 2, 0)},
        {"a negative weight drops out", {{{0, 0, 0}, -2}, {{4, 2, 0}, 1}}, glm::vec3(4, 2, 0)},
        {"a destroyed member drops out", {{{8, 0, 0}, 5, true}, {{0, 0, 6}, 1}}, glm::vec3(0, 0, 6)},
        {"all zero: unchanged", {{{5, 5, 5}, 0}, {{1, 1, 1}, 0}}, std::nullopt},
        {"all destroyed: unchanged", {{{5, 5, 5}, 1, true}}, std::nullopt},
        {"no members: unchanged", {}, std::nullopt},
    };
    // Differs from the origin, from the member positions and from the expected points, so a group
    // that stayed put cannot be mistaken for one that moved to a computed point.
    const glm::vec3 start{-7, 1, 3};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& groupObject = GameObject::Create("Group");
        groupObject.GetTransform().SetPosition(start);
        auto& group = groupObject.AddComponent<TargetGroup>();
        for (const auto& m : c.members) {
            auto& o = GameObject::Create("Member");
            o.GetTransform().SetPosition(m.position);
            group.SetMember(o.GetTransform(), m.weight);
            // The member joins the group first and is destroyed afterwards, so the group has to
            // cope with a member that goes away without a RemoveMember call.
            if (m.destroyed) GameObject::Destroy(o);
        }
        Frames(1);  // destroys happen at the end of the frame; the stage runs only with a brain
        // The brain comes only after the destroys have taken effect. With a brain in the earlier
        // frame, the group could already have moved towards a member that was about to go, and the
        // "all destroyed" case would then not find it at its start.
        auto& brain = GameObject::Create("Brain").AddComponent<CameraBrain>();
        Frames(1);
        glm::vec3 got = groupObject.GetTransform().Position();
        glm::vec3 want = c.expected.value_or(start);
        EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-5f) << got.x << " " << got.y << " " << got.z;
        // The group and the brain go before the next case, which creates its own pair. The extra
        // frame is needed because a destroy takes effect only at the end of a frame.
        GameObject::Destroy(groupObject);
        GameObject::Destroy(brain.GetGameObject());
        Frames(1);
    }
}

// SetMember adds a transform on the first call and replaces its weight on the next, so one entry
// is left with 0.25 and not 1.25. WeightOf answers 0 for a transform that is no longer a member.
TEST_F(TargetGroupTest, SettingAMemberAgainChangesItsWeight) {
    auto& group = GameObject::Create("Group").AddComponent<TargetGroup>();
    auto& a = GameObject::Create("A").GetTransform();
    group.SetMember(a, 1.0f);
    group.SetMember(a, 0.25f);
    EXPECT_EQ(group.Members().size(), 1u);
    EXPECT_FLOAT_EQ(group.WeightOf(a), 0.25f);
    group.RemoveMember(a);
    EXPECT_FLOAT_EQ(group.WeightOf(a), 0.0f);
}

// Gives the tests one known noise profile and a way to step a noise by hand. The bounds checked
// below come from the amplitudes written in SetUp, so a change there has to be carried into the
// tests.
class RigNoiseTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Written under Cameras/Noise but loaded by the short name "Test". The z amplitude of the
        // rotation is 0 on purpose: one test relies on that axis not moving.
        WriteJson("Cameras/Noise/Test",
                  {{"position", {{{"frequency", {2, 3, 0.5}}, {"amplitude", {0.2, 0.1, 0.3}}}}},
                   {"rotation", {{{"frequency", {1, 1, 1}}, {"amplitude", {2, 1, 0}}}}}});
    }
    // Steps the noise directly at 60 steps a second without running a frame, so 90 samples cover
    // 1.5 seconds of shake.
    static std::vector<NoiseOffset> Samples(RigNoise& noise, int n) {
        std::vector<NoiseOffset> out;
        for (int i = 0; i < n; ++i) out.push_back(noise.Step(1.0 / 60.0));
        return out;
    }
    // Each call creates another object with its own noise. That lets two noises with the same seed
    // be compared from their first step.
    RigNoise& MakeNoise(uint64_t seed) {
        auto& noise = GameObject::Create("Rig").AddComponent<RigNoise>();
        noise.SetProfile(NoiseProfile::Load("Test"));
        noise.SetSeed(seed);
        return noise;
    }
};

TEST_F(RigNoiseTest, AtAmplitudeGainZeroTheRigIsStill) {
    auto& noise = MakeNoise(7);
    noise.amplitudeGain = 0.0f;
    for (const auto& s : Samples(noise, 120)) {
        EXPECT_EQ(s.position, glm::vec3(0.0f));
        EXPECT_EQ(s.rotationDegrees, glm::vec3(0.0f));
    }
    noise.amplitudeGain = 1.0f;
    noise.frequencyGain = 0.0f;  // the clock stands: one offset, held
    // The amplitude gain is back at 1 here, so the samples agree because the clock stands and not
    // because the offset is multiplied by zero.
    auto held = Samples(noise, 10);
    for (const auto& s : held) EXPECT_EQ(s.position, held.front().position);
}

// Compares four runs of equal length: a and b share a seed, c has another seed, and d has the seed
// of a with twice the amplitude gain.
TEST_F(RigNoiseTest, TheSeedMakesTheShakeRepeatableAndTheGainsScaleIt) {
    auto a = Samples(MakeNoise(42), 90);
    auto b = Samples(MakeNoise(42), 90);
    auto c = Samples(MakeNoise(43), 90);
    auto& doubled = MakeNoise(42);
    doubled.amplitudeGain = 2.0f;
    auto d = Samples(doubled, 90);
    float differs = 0.0f, largest = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) {
        // Exact equality is right here, since the same seed and the same steps must give the same
        // numbers. The scaled run below gets a small tolerance for rounding.
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].rotationDegrees, b[i].rotationDegrees);
        EXPECT_NEAR(glm::distance(d[i].position, 2.0f * a[i].position), 0.0f, 1e-6f);
        // Two different shakes may come close to each other at one instant, so the largest
        // distance over the whole run is what counts.
        differs = std::max(differs, glm::distance(a[i].position, c[i].position));
        largest = std::max(largest, glm::length(a[i].position));
        // Each axis stays within its amplitude.
        EXPECT_LE(std::abs(a[i].position.x), 0.2f + 1e-6f);
        // The profile gives this axis an amplitude of 0, so no seed may move it.
        EXPECT_LE(std::abs(a[i].rotationDegrees.z), 1e-6f);
    }
    EXPECT_GT(differs, 0.01f) << "another seed, another shake";
    EXPECT_GT(largest, 0.02f) << "the noise moves at all";
}

// The rig, its noise and a brain run through real frames here. The rig stands at the origin with
// nothing else to move it, so the length of its state's position is the shake itself, while its
// transform must read exactly zero after each frame.
TEST_F(RigNoiseTest, TheNoiseShakesTheRigsPoseAndNotItsTransform) {
    auto& rig = GameObject::Create("Rig").AddComponent<CameraRig>();
    auto& noise = rig.GetGameObject().AddComponent<RigNoise>();
    noise.SetProfile(NoiseProfile::Load("Test"));
    GameObject::Create("Brain").AddComponent<CameraBrain>();
    float moved = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        moved = std::max(moved, glm::length(rig.State().position));
        EXPECT_EQ(rig.GetTransform().Position(), glm::vec3(0.0f));
    }
    EXPECT_GT(moved, 0.01f);
}

// "Bad" holds a plain number where the valid profile has a list, and "Absent" is never written.
// Both must surface as the same exception type, so that a caller needs one handler.
TEST_F(RigNoiseTest, AMalformedOrMissingProfileIsATemplateError) {
    WriteContent("Cameras/Noise/Bad", R"({"position": 3})");
    EXPECT_THROW(NoiseProfile::Load("Bad"), TemplateError);
    EXPECT_THROW(NoiseProfile::Load("Absent"), TemplateError);
}

}  // namespace
}  // namespace engine::camera
