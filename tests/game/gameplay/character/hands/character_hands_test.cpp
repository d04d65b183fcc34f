/*
 * Plays through the life of a character's hands: they are given, fire, throw the spent gun, are
 * refilled or replaced, and stop. A test builds a character, gives it the pistol through the
 * fixture and steps frames, then reads the shot counter, the bullets in flight and the recorded
 * weapon changes. In that record true means a weapon came and false that it went, so its length
 * also shows that nothing was reported twice. Tests that need a slow throw call WriteHands before
 * the hands are made, because these are built from that file. Objects expected to die are watched
 * through engine::Ref, which turns false once its target is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/tweens.h"
#include "hands_fixture.h"

namespace testing_support {
namespace {

using rumpus::gameplay::hands::AmmoPickable;
using rumpus::gameplay::hands::CharacterHandsPickable;

// The helpers are public because the case tables call them through a CharacterHandsTest reference,
// and a derived test class may not reach protected members that way.
class CharacterHandsTest : public HandsTest {
  public:
    // Rounds to the nearest whole frame, so a wait can be slightly short or long: at 64 frames a
    // second 0.1 s becomes 6 frames and 0.2 s becomes 13.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // Fires until the gun has spent its ammunition (two attacks).
    void Spend(Character& c) {
        c.Fire();
        // Longer than the pistol's 0.05 s between attacks. A second Fire without the wait would be
        // refused and leave one round in the gun.
        RunFor(0.1);
        c.Fire();
    }
};

TEST_F(CharacterHandsTest, FireShootsAndCountsOnlyWhenTheGunCanAttack) {
    auto& c = MakeCharacter();
    c.Fire();
    EXPECT_EQ(statistic_->shots, 0) << "no hands, no shot";
    Give(c);
    c.Fire();
    c.Fire();  // still cooling down
    EXPECT_EQ(statistic_->shots, 1);
    Frames(1);
    // One attack sends three bullets 0.1 s apart, so after a single frame just the first is in the
    // air.
    EXPECT_EQ(Flying(*factory_).size(), 1u);
    EXPECT_EQ(changes_, (std::vector<bool>{true}));
}

TEST_F(CharacterHandsTest, TheSpentGunIsThrownAwaySpinningAndTheHandsGo) {
    auto& c = MakeCharacter();
    auto& hands = Give(c);
    // Taken before the gun is spent, because the plain reference `hands` dangles once the arms are
    // removed.
    engine::Ref<engine::GameObject> handsObject(&hands.GetGameObject());
    engine::Ref<rumpus::gameplay::hands::Throwable> gun(hands.GetThrowable());
    Spend(c);
    EXPECT_EQ(changes_, (std::vector<bool>{true, false}));
    EXPECT_FALSE(c.HasWeapon());
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->GetTransform().Parent(), nullptr) << "the gun left the hand";
    EXPECT_TRUE(engine::tween::IsTweening(engine::Ref<engine::Object>(gun->Model()))) << "spinning";
    RunFor(0.2);
    EXPECT_FALSE(handsObject) << "the arms are removed once the throw is over";
    EXPECT_GT(gun->DistanceFlown(), 1.0f);
    // At speed 10 the 5 units take 0.5 s, and the two waits together give about 0.7 s.
    RunFor(0.5);
    EXPECT_FALSE(gun) << "it stops after its distance";
}

// Ammunition in every state of the hands.
TEST_F(CharacterHandsTest, AmmoRefillsTheGunHeldOrBringsBackTheLastKind) {
    struct Case {
        const char* name;
        double throwSeconds;
        // Receives the fixture as an argument, so the table's functions need no captures.
        std::function<void(CharacterHandsTest&, Character&)> before;
        bool holdsAfter;
        int shotsAfter;  // of the gun held after the pick
    };
    const Case cases[] = {
        {"holding a gun", 0.0,
         [](CharacterHandsTest& t, Character& c) {
             t.Give(c);
             c.Fire();
         },
         true, 0},
        {"never held one", 0.0, [](CharacterHandsTest&, Character&) {}, false, 0},
        {"the spent gun is gone", 0.0,
         [](CharacterHandsTest& t, Character& c) {
             t.Give(c);
             t.Spend(c);
             t.RunFor(0.1);
         },
         true, 0},
        {"the spent gun is being thrown", 1.0,
         [](CharacterHandsTest& t, Character& c) {
             t.Give(c);
             t.Spend(c);
         },
         true, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Comes before the case's own steps, since Give builds the hands from this file and takes
        // the clip length from the same call.
        WriteHands(k.throwSeconds);
        auto& c = MakeCharacter();
        k.before(*this, c);
        // Null when no hands are held at this point; the identity check below is then skipped, as
        // the hands that come are new ones.
        auto* before = c.Hands();
        auto& ammo = MakePickable<AmmoPickable>("AmmoPickable", {{"amount", 1}});
        engine::Ref<engine::GameObject> pickable(&ammo.GetGameObject());
        Frames(2);
        EXPECT_FALSE(pickable) << "used up";
        ASSERT_EQ(c.HasWeapon(), k.holdsAfter);
        if (k.holdsAfter) {
            auto& held = dynamic_cast<CharacterHands&>(c.Hands()->AsComponent());
            EXPECT_EQ(held.Weapon()->Shots(), k.shotsAfter);
            EXPECT_EQ(held.GetTransform().Parent(), &c.GetTransform());
            if (before) {
                EXPECT_EQ(c.Hands(), before) << "refilled in place";
            }
        }
        // Outlasts the 1 s throw clip of the last case, so the old throw ends while the new hands
        // are already in place.
        RunFor(1.5);
        EXPECT_EQ(c.HasWeapon(), k.holdsAfter) << "the throw's end leaves new hands alone";
        c.RemoveHands();
        engine::GameObject::Destroy(c.GetGameObject());
        Frames(1);
    }
}

// The fresh hands arrive 0.2 s into a 1 s throw. When that throw ends it must remove the old arms
// and not whatever the character holds by then.
TEST_F(CharacterHandsTest, NewHandsPickedDuringTheThrowStay) {
    WriteHands(1.0);
    auto& c = MakeCharacter();
    auto& old = Give(c);
    engine::Ref<engine::GameObject> oldObject(&old.GetGameObject());
    Spend(c);
    RunFor(0.2);
    auto& fresh = Give(c);
    RunFor(1.5);
    EXPECT_EQ(c.Hands(), &fresh);
    EXPECT_FALSE(oldObject);
    EXPECT_EQ(changes_, (std::vector<bool>{true, false, true}));
}

// The character now touches the trigger with a capsule and a sphere, so one physics step can
// report it twice. A second pick would add another entry to the changes.
TEST_F(CharacterHandsTest, TwoCollidersInOneStepPickTheGunOnce) {
    auto& c = MakeCharacter();
    c.GetGameObject().AddComponent<engine::physics::SphereCollider>();
    MakePickable<CharacterHandsPickable>("CharacterHandsPickable", {{"handsType", "Pistol"}});
    Frames(3);
    EXPECT_EQ(changes_, (std::vector<bool>{true}));
    EXPECT_TRUE(c.HasWeapon());
}

// In the game a view is injected at its start, after the physics step of the frame that made it.
TEST_F(CharacterHandsTest, AGunMadeWhereTheCharacterStandsIsPickedOnceItsViewStarts) {
    auto& c = MakeCharacter();
    // Built by hand, since MakePickable would inject it at once. The overlap begins while the
    // pickable has nothing injected, and that first touch must still lead to a pick afterwards.
    auto& p =
        *engine::TemplateLoader::Build({{"name", "Pickable"},
                                        {"components",
                                         {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1.0}},
                                          {{"type", "TriggerSource"}},
                                          {{"type", "CharacterHandsPickable"}, {"handsType", "Pistol"}}}}},
                                       nullptr, nullptr, "test pickable")
             .front()
             ->GetComponent<CharacterHandsPickable>();
    Frames(1);
    EXPECT_FALSE(c.HasWeapon());
    injector_.InjectInto(p);
    Frames(2);
    EXPECT_EQ(changes_, (std::vector<bool>{true}));
}

// The target mask holds just the glass, while the hit mask holds walls too. With a wall at 3 and
// the glass at 6 the ray meets the wall first, and the glass behind it does not count.
TEST_F(CharacterHandsTest, AimingNeedsATargetFirstOnTheRay) {
    struct Case {
        const char* name;
        bool wallInFront;
        bool aimed;
    };
    for (const Case& k : {Case{"target alone", false, true}, Case{"a wall before the target", true, false}}) {
        SCOPED_TRACE(k.name);
        auto& c = MakeCharacter();
        Give(c);
        auto& glass = Wall(6.0f, kGlassLayer);
        HitRecorder* wall = k.wallInFront ? &Wall(3.0f) : nullptr;
        EXPECT_EQ(c.HasTargetToShoot(), k.aimed);
        engine::GameObject::Destroy(c.GetGameObject());
        engine::GameObject::Destroy(glass.GetGameObject());
        if (wall) engine::GameObject::Destroy(wall->GetGameObject());
        Frames(1);
    }
}

TEST_F(CharacterHandsTest, KicksLiftTheHandsAndTheyComeBackToRest) {
    auto& c = MakeCharacter();
    auto& hands = Give(c);
    const float rest = hands.GetTransform().LocalPosition().y;
    c.Kick();
    RunFor(0.15);  // half the kick time: at the top
    EXPECT_NEAR(hands.GetTransform().LocalPosition().y, rest + 0.2f, 1e-3f);
    // The hands are at the top now. If this kick took the current height for the rest, they would
    // settle 0.2 too high.
    c.Kick();  // again while the first runs
    RunFor(0.95 * leg_->KickTime() + kFrame);
    EXPECT_NEAR(hands.GetTransform().LocalPosition().y, rest, 1e-4f);
    // Catches a movement left over from the first kick that would shift the hands after they have
    // come to rest.
    RunFor(1.0);
    EXPECT_NEAR(hands.GetTransform().LocalPosition().y, rest, 1e-4f);
}

TEST_F(CharacterHandsTest, StopEndsTheBurstAtOnce) {
    auto& c = MakeCharacter();
    Give(c);
    c.Fire();
    Frames(1);
    ASSERT_EQ(Flying(*factory_).size(), 1u);
    c.Stop();
    // Long enough for the second and third bullets, due 0.1 s and 0.2 s after the first.
    RunFor(0.3);
    EXPECT_EQ(Flying(*factory_).size(), 1u) << "the rest of the burst never comes";
    EXPECT_FALSE(c.HasWeapon());
}

TEST_F(CharacterHandsTest, StopDuringTheThrowKeepsTheGun) {
    WriteHands(1.0);
    auto& c = MakeCharacter();
    engine::Ref<rumpus::gameplay::hands::Throwable> gun(Give(c).GetThrowable());
    Spend(c);
    // The gun leaves at half of the 1 s clip, so at 0.2 s it is still in the hand and goes with
    // the arms.
    RunFor(0.2);
    c.Stop();
    Frames(1);
    EXPECT_FALSE(gun) << "gone with the hands, never thrown";
    RunFor(1.5);
    EXPECT_EQ(changes_, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace testing_support
