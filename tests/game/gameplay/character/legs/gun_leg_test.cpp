// The gun leg's burst: randomAmount shots per target with one aimed, a full random burst with
// nobody in range, bullets that fly level, and a burst that ends with its leg.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/random.h"
#include "game/gameplay/character/legs/gun_character_leg.h"
#include "legs_fixture.h"

namespace {

using rumpus::gameplay::character::GunCharacterLeg;

class GunLegTest : public testing_support::LegTest {
  protected:
    GunCharacterLeg& MakeGun() {
        // A fixed seed repeats the same random directions on every run, so the counts of aimed
        // bullets cannot change by chance.
        engine::Random::InitState(11);
        factory_ = &MakeFactory();
        return BuildLeg<GunCharacterLeg>({{"name", "Gun leg"},
                                          {"components",
                                           {{{"type", "GunCharacterLeg"},
                                             {"timeBetweenShots", 0},
                                             {"shootRange", 20},
                                             {"randomAmount", 10}}}}});
    }
    // The bullets in flight along the horizontal direction from the leg to a target.
    int AimedAt(const std::vector<glm::vec3>& targets) {
        // Counts matches of bullet and target, so two targets in the same horizontal direction
        // would count one bullet twice. Keep the targets of a case apart.
        int aimed = 0;
        for (auto* b : Flying(*factory_))
            for (const glm::vec3& t : targets) {
                // The target's position serves as the direction, with the leg taken to be at the
                // horizontal origin. Height is dropped: (3, 4, 5) becomes about (0.51, 0, 0.86).
                glm::vec3 d = engine::SafeNormalizeHorizontal(t);
                if (d == glm::vec3(0.0f)) d = model_->Forward();  // straight above: the leg's forward
                if (glm::distance(b->GetTransform().Forward(), d) < 1e-4f) ++aimed;
            }
        return aimed;
    }

    rumpus::gameplay::weapons::BulletFactory* factory_ = nullptr;
};

// Each target in range gets 10 bullets, one of them aimed, so three targets give 30 bullets and 3
// aimed. With no target in range a single burst of 10 is fired, all random. A target straight
// above has no horizontal direction, so its aimed shot follows the leg's forward.
TEST_F(GunLegTest, ABurstGivesEachTargetItsShotsWithOneAimedAndEveryBulletFliesLevel) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> targets;
        size_t bullets;
        int aimed;
        float yaw = 0.0f;  // of the character, degrees
    };
    const Case cases[] = {
        {"three targets high, level and low", {{3, 4, 5}, {-2, 0, 6}, {0, -1, 8}}, 30, 3},
        {"nobody in range: a full random burst", {}, 10, 0},
        {"one beyond the range: random too", {{0, 0, 30}}, 10, 0},
        {"one straight above, the character facing +X", {{0, 6, 0}}, 10, 1, 90.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model_->SetRotation(glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)));
        auto& leg = MakeGun();
        for (const auto& at : c.targets) MakeEnemy(at, 100, false);
        leg.Kick();
        ASSERT_TRUE(UntilReady(leg));
        const auto bullets = Flying(*factory_);
        EXPECT_EQ(bullets.size(), c.bullets);
        for (auto* b : bullets) {
            const glm::vec3 d = b->GetTransform().Forward();
            // The target straight above is the risky one: normalising its zero horizontal offset
            // without a check would give NaN.
            ASSERT_TRUE(engine::IsFinite(d));
            EXPECT_NEAR(d.y, 0.0f, 1e-6f) << "level";
        }
        // Repeats the leg's range of 20, which has to match shootRange in MakeGun. The target at
        // distance 30 is left out, as it gets no aimed shot.
        std::vector<glm::vec3> inRange;
        for (const auto& t : c.targets)
            if (glm::length(t) <= 20.0f) inRange.push_back(t);
        EXPECT_EQ(AimedAt(inRange), c.aimed);
        // The target list belongs to the fixture and outlives the case, so it is emptied by hand;
        // the next leg would otherwise find enemies that are gone.
        for (auto& ref : targets_->all) engine::GameObject::Destroy(ref->GetGameObject());
        targets_->all.clear();
        engine::GameObject::Destroy(leg.GetGameObject());
        engine::GameObject::Destroy(factory_->GetGameObject());
        Frames(1);
    }
}

TEST_F(GunLegTest, ABurstEndsWhenItsLegIsSwitchedOffOrGoneAndTheLegIsReadyAgain) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "leg destroyed" : "leg switched off (the character stopped)");
        auto& leg = MakeGun();
        MakeEnemy({0, 0, 5}, 100, false);
        leg.Kick();
        // Stops partway: shots are spread over frames even with no time set between them, and the
        // two assertions below make sure the burst has begun but not reached its 10.
        Frames(6);
        const size_t fired = Flying(*factory_).size();
        ASSERT_GT(fired, 0u);
        ASSERT_LT(fired, 10u);
        if (destroy)
            engine::GameObject::Destroy(leg.GetGameObject());
        else
            leg.GetGameObject().SetActive(false);
        Frames(60);
        // Without the stop, these 60 frames would let the rest of the burst out.
        EXPECT_LE(Flying(*factory_).size(), fired + 1) << "at most the shot under way when it stopped";
        // In the other case the leg is destroyed and the reference must not be used again.
        if (!destroy) {
            EXPECT_TRUE(leg.CanKick()) << "not left busy";
            leg.GetGameObject().SetActive(true);
            engine::GameObject::Destroy(leg.GetGameObject());
        }
        EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
        for (auto& ref : targets_->all) engine::GameObject::Destroy(ref->GetGameObject());
        targets_->all.clear();
        engine::GameObject::Destroy(factory_->GetGameObject());
        Frames(1);
    }
}

}  // namespace
