// The walk on rails: which target the character walks to after each hit, when the level ends,
// and that completion and failure exclude each other.
#include <gtest/gtest.h>

#include "game/gameplay/world/level/level_debug_kill.h"
#include "level_fixture.h"

namespace {

using rumpus::gameplay::character::DamageType;
using testing_support::EnemySpec;
using testing_support::RoomSpec;

// Each test builds a small level from a list of rooms, drives it with hits, deaths or the end
// trigger, and reads the current target back as a short string. completing_ and failing_ show how
// the level ended.
class RailsTest : public testing_support::LevelWorldTest {
  protected:
    // "r/e" for enemy e of room r, "r/door", "" for none.
    std::string Name(RumpusLevel&, const Entity* target) {
        if (!target) return "";
        const auto& t = target->GetTransform();
        // Rooms are named like "Room 0", so dropping five characters leaves "0". For an enemy,
        // dropping six from "Enemy 1" leaves "1", which gives "0/1". The target must sit directly
        // below its room.
        const std::string room = t.Parent()->GetGameObject().Name().substr(5);
        const std::string& own = t.GetGameObject().Name();
        return room + "/" + (own == "Door" ? std::string("door") : own.substr(6));
    }
    Entity& Named(RumpusLevel& level, const std::string& name) {
        // Reads one digit for the room, so a name can only address rooms 0 to 9. "1/door" gives
        // room 1, and the text from index 2 on picks the door or the enemy number.
        const int room = name[0] - '0';
        return name.substr(2) == "door" ? DoorOf(level, room)
                                        : EnemyOf(level, room, std::stoi(name.substr(2)));
    }
    RumpusLevel& Started(const std::vector<RoomSpec>& rooms) {
        auto& level = Level(rooms);
        level.Prepare();
        level.MoveCharacterToNextPoint();
        return level;
    }
    // Calls the trigger's handler directly with the character's collider, so a test can reach the
    // end at any moment, even with enemies still alive. A failed assert leaves only this helper;
    // the calling test goes on.
    void EnterEnd(RumpusLevel& level) {
        auto* source = level.EndPoint()->GetGameObject().GetComponent<rumpus::core::TriggerSource>();
        ASSERT_TRUE(source && source->OnEnter);
        source->OnEnter(*level.Character()->GetComponent<engine::physics::Collider>());
    }
};

TEST_F(RailsTest, EachHitTurnsTheCharacterToTheNextTargetInItsFixedOrder) {
    struct Step {
        const char* hit;  // the target hit; "wait" lets the slow motion pass
        DamageType type;
        const char* then;  // the target afterwards
    };
    // One level and the walk through it: first is the target before any hit, and each step names
    // the target expected after it.
    struct Case {
        const char* name;
        std::vector<RoomSpec> rooms;
        const char* first;
        std::vector<Step> steps;
    };
    // Two hit points let an enemy survive one hit, so a turn after that hit shows that the wounded
    // one is passed over rather than dead.
    const EnemySpec near{{0, 0, 3}, 2}, far{{0, 0, 5}, 2};
    // In the first case the far enemy is listed first and becomes "0/0", the near one "0/1". The
    // walk starts at "0/1", a hit turns it to "0/0", and a hit there leaves nobody unhurt, so the
    // name is empty. With three hit points the target stays through the first two hits and changes
    // only on the third.
    const Case cases[] = {
        {"nearest first; a plain hit turns at once and the wounded one is skipped",
         {{{far, near}}},
         "0/1",
         {{"0/1", DamageType::Normal, "0/0"}, {"0/0", DamageType::Normal, ""}}},
        {"a kick waits for its slow motion",
         {{{near, far}}},
         "0/0",
         {{"0/0", DamageType::Kick, "0/0"}, {"wait", DamageType::None, "0/1"}}},
        {"a combination of flags is no slow-motion hit",
         {{{near, far}}},
         "0/0",
         {{"0/0", DamageType::Kick | DamageType::Bullet, "0/1"}}},
        {"three hit points are followed until death",
         {{{{{0, 0, 3}, 3}, far}}},
         "0/0",
         {{"0/0", DamageType::Normal, "0/0"},
          {"0/0", DamageType::Normal, "0/0"},
          {"0/0", DamageType::Normal, "0/1"}}},
        {"a door comes after its room's enemies, then the next room",
         {{{{{0, 0, 3}, 1}}, 1}, {{{{0, 0, 14}, 1}}}},
         "0/0",
         {{"0/0", DamageType::Normal, "0/door"}, {"0/door", DamageType::Normal, "1/0"}}},
        {"the scan goes on past empty rooms", {{}, {}, {}, {{{{0, 0, 34}, 1}}}}, "3/0", {}},
        {"nothing unhurt left: the end", {{{{{0, 0, 3}, 2}}}, {}}, "0/0", {{"0/0", DamageType::Normal, ""}}},
    };
    for (const auto& c : cases) {
        auto& level = Started(c.rooms);
        EXPECT_EQ(Name(level, level.Target()), c.first) << c.name;
        for (const auto& step : c.steps) {
            // For a "wait" step the damage type is not read; only time passes. Other steps look
            // the target up by name and hit it.
            if (std::string(step.hit) == "wait")
                Wait(kSlowmo);
            else
                Hit(Named(level, step.hit), step.type);
            EXPECT_EQ(Name(level, level.Target()), step.then) << c.name << ", after " << step.hit;
        }
        // The level goes before the next case builds one with the same object names.
        engine::GameObject::Destroy(level.GetGameObject());
        Frames(1);
    }
}

TEST_F(RailsTest, WithNothingLeftTheEndTriggerCompletesTheLevelOnce) {
    // The only enemy has one hit point, so a single hit leaves the level without a target and the
    // end is all that remains.
    auto& level = Started({{{{{0, 0, 3}, 1}}}});
    Hit(EnemyOf(level, 0, 0), DamageType::Normal);
    EXPECT_EQ(level.Target(), nullptr);
    EnterEnd(level);
    EXPECT_EQ(completing_, 1);
    EXPECT_FALSE(input_->IsEnabled());
}

// The end is a place to reach, not a target: a leg that strikes from afar stands off from its
// targets, yet walks all the way into the end trigger.
TEST_F(RailsTest, AFarReachingLegStillWalksIntoTheEndTrigger) {
    // One empty room: there is no target from the start, so the walk can only be heading for the
    // end.
    auto& level = Started({{}});
    auto* leg = dynamic_cast<testing_support::CountingLeg*>(level.Character()->Leg());
    ASSERT_NE(leg, nullptr);
    // If this stand-off of 1.5 were kept from the end point too, the character would stop short
    // and the completion count would stay 0.
    leg->distance = 1.5f;
    // Slow enough to stop where it is sent instead of sliding on into the trigger.
    level.Character()->Movement()->maxSpeed = 3.0f;
    ASSERT_EQ(level.Target(), nullptr);
    // The character has to get there by its own movement here; the handler is not called by hand
    // as in EnterEnd.
    Wait(8.0);
    EXPECT_EQ(completing_, 1) << "stopped at z " << level.Character()->GetTransform().Position().z;
}

TEST_F(RailsTest, CompletionAndFailureExcludeEachOther) {
    // Both orders are tried, since whichever ending comes first must shut out the other. The
    // counters belong to the fixture and are shared by both passes, so they start again from 0.
    for (bool completeFirst : {true, false}) {
        completing_ = failing_ = 0;
        auto& level = Started({{{{{0, 0, 3}, 1}}}});
        auto& body = *level.Character()->GetEntity();
        auto die = [&] { body.Die({}); };
        if (completeFirst) {
            EnterEnd(level);
            die();
        } else {
            die();
            auto* source = level.EndPoint()->GetGameObject().GetComponent<rumpus::core::TriggerSource>();
            // After a failure the handler may be gone or may still be set and do nothing; both are
            // accepted. EnterEnd would not do here, because it asserts that a handler exists.
            if (source->OnEnter)
                source->OnEnter(*level.Character()->GetComponent<engine::physics::Collider>());
        }
        EXPECT_EQ(completing_, completeFirst ? 1 : 0) << completeFirst;
        EXPECT_EQ(failing_, completeFirst ? 0 : 1) << completeFirst;
        engine::GameObject::Destroy(level.GetGameObject());
        Frames(1);
    }
}

TEST_F(RailsTest, ASlowMotionWaitThatOutlivesTheLevelsEndMovesNobody) {
    // The second enemy is unhurt, so a wait that resumed after the death would have somewhere to
    // turn: "0/1".
    auto& level = Started({{{{{0, 0, 3}, 2}, {{0, 0, 5}, 2}}}});
    // The kick starts the slow-motion wait, and the character dies while it is still running.
    Hit(EnemyOf(level, 0, 0), DamageType::Kick);
    level.Character()->GetEntity()->Die({});
    Wait(kSlowmo);
    EXPECT_EQ(Name(level, level.Target()), "0/0") << "the wait resumed after the failure";
    // A hit on the old target after the end turns nobody either.
    Hit(EnemyOf(level, 0, 0), DamageType::Normal);
    EXPECT_EQ(Name(level, level.Target()), "0/0");
    EXPECT_EQ(failing_, 1);
}

TEST_F(RailsTest, AHitOnTheTargetWalkedToWhenTheLevelEndedTurnsNobody) {
    for (bool completed : {true, false}) {
        // Unlike the slow-motion case, no wait is pending when the level ends. The hit itself must
        // not turn the character, although enemy 1 is unhurt and would be next in a running level.
        auto& level = Started({{{{{0, 0, 3}, 2}, {{0, 0, 5}, 2}}}});
        ASSERT_EQ(Name(level, level.Target()), "0/0");
        if (completed)
            EnterEnd(level);
        else
            level.Character()->GetEntity()->Die({});
        Hit(EnemyOf(level, 0, 0), DamageType::Normal);
        EXPECT_EQ(Name(level, level.Target()), "0/0") << (completed ? "completed" : "failed");
        engine::GameObject::Destroy(level.GetGameObject());
        Frames(1);
    }
}

TEST_F(RailsTest, AWaitWhoseAreaWasDestroyedEndsQuietly) {
    auto& level = Started({{{{{0, 0, 3}, 2}, {{0, 0, 5}, 2}}}});
    // Leaves a wait pending on a level that is destroyed straight afterwards. The time then runs
    // past the wait's end, where it must not touch the level any more.
    Hit(EnemyOf(level, 0, 0), DamageType::Kick);
    engine::GameObject::Destroy(level.GetGameObject());
    Wait(kSlowmo);
    EXPECT_EQ(view_->Level(), nullptr);
}

TEST_F(RailsTest, AKeptAreaPreparedAgainIsSetUpOnce) {
    auto& level = Level({{{{{0, 0, 3}, 1}}}});
    level.Prepare();
    auto& enemy = EnemyOf(level, 0, 0);
    ASSERT_EQ(enemy.Group(), rumpus::gameplay::character::EntityGroup::Enemy);
    // The group serves as a marker: setting up the enemies again would turn None back into Enemy.
    enemy.SetGroup(rumpus::gameplay::character::EntityGroup::None);
    // Moved off its place so that the second Prepare has something to put back; it must return to
    // the origin.
    level.Character()->GetTransform().SetPosition({3, 0, 3});
    level.Prepare();
    EXPECT_EQ(enemy.Group(), rumpus::gameplay::character::EntityGroup::None)
        << "the enemies were set up twice";
    EXPECT_EQ(level.Character()->GetTransform().Position(), glm::vec3(0.0f)) << "placing still happens";
    // One death after two Prepares must still count as one failure.
    level.Character()->GetEntity()->Die({});
    EXPECT_EQ(failing_, 1);
}

}  // namespace

namespace {

TEST_F(RailsTest, TheDebugKillKillsTheRailsTargetAndTheWalkGoesOn) {
    auto& level = Started({{{{{0, 0, 3}, 3}, {{0, 0, 5}, 2}}}});
    rumpus::gameplay::world::LevelDebugKill kill;
    Injector().InjectInto(kill);
    // Entity's accept window is left to run out before each of the two kills.
    Frames(Entity::kAcceptWindowSteps + 1);
    EXPECT_TRUE(kill.KillTarget());
    EXPECT_TRUE(EnemyOf(level, 0, 0).IsDead()) << "three hit points go in one";
    EXPECT_EQ(Name(level, level.Target()), "0/1");
    Frames(Entity::kAcceptWindowSteps + 1);
    EXPECT_TRUE(kill.KillTarget());
    EXPECT_EQ(level.Target(), nullptr);
    // With both enemies dead the level has no target, and the call reports that by returning
    // false.
    EXPECT_FALSE(kill.KillTarget()) << "nobody left to kill";
}

}  // namespace

namespace {

// Paths below the naming object work as well as paths from the file's root, as for every
// object field: a placing file may rename the area's root.
TEST_F(RailsTest, ListsOfObjectsResolveBelowTheirOwnerFirst) {
    auto document = AreaDocument({{{{{0, 0, 3}, 1}}}, {{{{0, 0, 14}, 1}}}});
    // Walks the document recursively and cuts a leading "Level/" from every string, so "Level/Room
    // 0/Poi" becomes "Room 0/Poi". It is a std::function because the lambda has to call itself.
    std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& j) {
        if (j.is_string() && j.get<std::string>().rfind("Level/", 0) == 0) j = j.get<std::string>().substr(6);
        if (j.is_structured())
            for (auto& v : j) strip(v);
    };
    for (auto& c : document["components"]) strip(c);
    for (auto& room : document["children"])
        for (auto& c : room["components"])
            if (c["type"] == "Room") {
                // Inside a room the names are made relative to the room itself: the point becomes
                // "Poi", and an enemy keeps only what follows its last slash.
                c["poi"] = "Poi";
                for (auto& e : c["enemies"])
                    e = e.get<std::string>().substr(e.get<std::string>().rfind('/') + 1);
            }
    auto& level = BuildLevel(document);
    // Both enemies are counted only if the shortened names in both rooms were resolved.
    EXPECT_EQ(level.EnemyCount(), 2);
    level.Prepare();
    level.MoveCharacterToNextPoint();
    EXPECT_EQ(Name(level, level.Target()), "0/0");
}

}  // namespace
