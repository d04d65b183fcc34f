// The authoring checks of a stored area: a sound area passes, and each broken rule is one error
// naming the area and the object.
#include "game/gameplay/world/level/area_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/layers.h"

namespace {

using nlohmann::json;
using rumpus::gameplay::world::CheckArea;

// These numbers must match the "layer" values written in Area(). SetUp names them, which is why
// the end trigger case can expect "layer Enemy" in its message.
constexpr int kPlayer = 8, kEnemy = 9, kEndTrigger = 13;

// Each call parses a fresh document, so a case can edit its copy freely. The level's own paths
// start below the root ("Room 0/Enemy"), while a room's are relative to that room ("Enemy"). The
// area must stay free of errors: the first test demands it, and the broken cases rely on it to
// show what a single edit does.
json Area() {
    return json::parse(R"({"name": "Area", "components": [
      {"type": "PrefabArea", "areaId": "area_x"},
      {"type": "RumpusLevel", "character": "Player", "levelEndTrigger": "End",
       "enemies": ["Room 0/Enemy", "Room 1/Boss"]},
      {"type": "RoomOrdering", "rooms": ["Room 0", "Room 1"], "visibleRoomsAhead": 2}],
     "children": [
      {"name": "Player", "layer": 8},
      {"name": "End", "layer": 13},
      {"name": "Room 0", "components": [{"type": "Room", "poi": "Poi", "enemies": ["Enemy"]}],
       "children": [
        {"name": "Poi", "components": [{"type": "TriggerPoi", "priority": 10, "delayMultiplier": 1}]},
        {"name": "Enemy", "layer": 9, "components": [{"type": "Entity", "health": 1}, {"type": "Enemy"}],
         "children": [
          {"name": "Sight", "components": [{"type": "DistanceToPlayerPoi", "distanceCoef": 1}]},
          {"name": "Kick", "components": [{"type": "KickAnimatorComponent", "kick": {"clip": "Models/E#kick"}}]}]}]},
      {"name": "Room 1", "components": [{"type": "Room", "poi": "Poi", "enemies": ["Boss"]}],
       "children": [
        {"name": "Poi", "components": [{"type": "TriggerPoi", "priority": 10}]},
        {"name": "Boss", "template": "Enemies/Brute Boss",
         "overrides": [{"component": "Entity", "fields": {"health": 3}}]},
        {"name": "Stairs", "components": [{"type": "Stairs", "pointParent": "Steps", "speedMultiplier": 0.5}],
         "children": [{"name": "Steps", "children": [{"name": "Step"}]}]}]}]})");
}

// Stands in for the template files. The boss in Area() has no Entity of its own: its health is the
// template's 5 until the override makes it 3, so erasing the override brings back 5 and the error
// "has 5 health". Any other path is unknown.
std::optional<json> Templates(const std::string& path) {
    if (path == "Enemies/Brute Boss")
        return json::parse(
            R"({"name": "Brute", "components": [{"type": "Entity", "health": 5}, {"type": "Enemy"}]})");
    return std::nullopt;
}

// Gives the names of a clip's events, with three outcomes the cases need: a clip holding "Kick", a
// known clip with an empty list, and nullopt for a clip that does not exist. The last two lead to
// different messages.
std::optional<std::vector<std::string>> Clips(const std::string& clip) {
    if (clip == "Models/E#kick") return std::vector<std::string>{"Step", "Kick"};
    if (clip == "Models/E#idle") return std::vector<std::string>{};
    return std::nullopt;
}

class AreaRulesTest : public testing::Test {
  protected:
    void SetUp() override {
        using engine::physics::Layers;
        Layers::SetName(kPlayer, "Player");
        Layers::SetName(kEnemy, "Enemy");
        Layers::SetName(kEndTrigger, "EndTrigger");
        // The end trigger's layer meets the player's and no other, so the sound area passes. Layer
        // 14 is left as it is by default, and the last case moves the trigger there to make it
        // meet enemies.
        for (int layer = 0; layer < 32; ++layer) Layers::SetCollides(kEndTrigger, layer, layer == kPlayer);
    }
    // The layer names and the collision table are static state, so they would otherwise carry over
    // into the next test.
    void TearDown() override { engine::physics::Layers::Reset(); }
    // Keeps the texts of findings marked as errors and drops the others, so an empty result does
    // not mean that CheckArea found nothing to say. The id passed equals the areaId in Area().
    static std::vector<std::string> Errors(const json& area) {
        std::vector<std::string> out;
        for (const auto& f : CheckArea(area, "area_x", Templates, Clips))
            if (f.error) out.push_back(f.text);
        return out;
    }
};

// Returns a reference into the document, so an edit through it changes the area itself. The first
// child of that name wins, and a missing one throws, which stops a case whose path no longer fits
// Area().
json& Child(json& parent, const std::string& name) {
    for (auto& c : parent["children"])
        if (c.value("name", "") == name) return c;
    throw std::runtime_error("no child " + name);
}

TEST_F(AreaRulesTest, ASoundAreaPasses) { EXPECT_EQ(Errors(Area()), std::vector<std::string>()); }

TEST_F(AreaRulesTest, EachBrokenRuleIsAnErrorNamingTheAreaAndTheObject) {
    // The error is a part of the expected text, not the whole of it, and the rule is only a label
    // for failure output.
    struct Case {
        const char* rule;
        std::function<void(json&)> breakIt;
        const char* error;
    };
    // The explicit json& matters: without it the lambda would return a copy, and the edits of the
    // cases would be lost.
    auto room = [](json& a, int i) -> json& { return Child(a, "Room " + std::to_string(i)); };
    // Relies on Room being the first component of each room in Area().
    auto roomOf = [&](json& a, int i) -> json& { return room(a, i)["components"][0]; };
    const Case cases[] = {
        {"rooms", [](json& a) { a["components"][2]["rooms"] = json::array(); },
         "'Area': the level has no rooms"},
        {"a pair of rooms without a target",
         [&](json& a) {
             a["children"].push_back({{"name", "Room 2"}, {"components", {{{"type", "Room"}}}}});
             a["children"].push_back({{"name", "Room 3"}, {"components", {{{"type", "Room"}}}}});
             // Rooms 0 and 1 hold enemies, so the only neighbours without a target are Room 2 and
             // Room 3. The message names the first of the pair and then the second.
             a["components"][2]["rooms"] = {"Room 0", "Room 1", "Room 2", "Room 3"};
         },
         "'Area/Room 2': neither it nor 'Area/Room 3' holds a target"},
        {"an enemy in two rooms' lists",
         [&](json& a) { roomOf(a, 1)["enemies"].push_back("Area/Room 0/Enemy"); },
         "'Area/Room 0/Enemy': is in 2 rooms' lists"},
        {"an enemy listed by a room it is not below",
         [&](json& a) {
             // The enemy moves from Room 0's list to Room 1's, so it is still in exactly one list
             // and only the place is wrong. The case before leaves it in both, which gives the
             // count of 2.
             roomOf(a, 0)["enemies"] = json::array();
             // A name relative to Room 1 could not reach an enemy of Room 0, so the path starts at
             // the area's root.
             roomOf(a, 1)["enemies"].push_back("Area/Room 0/Enemy");
         },
         "'Area/Room 0/Enemy': is listed by a room it is not below"},
        {"an enemy in no room's list", [&](json& a) { roomOf(a, 0)["enemies"] = json::array(); },
         "'Area/Room 0/Enemy': is in 0 rooms' lists"},
        {"an enemy missing from the level's",
         [](json& a) { a["components"][1]["enemies"] = {"Room 1/Boss"}; },
         "'Area/Room 0/Enemy': is not in the level's enemies"},
        {"a room's reference", [&](json& a) { roomOf(a, 0)["poi"] = "Nowhere"; },
         "'Area/Room 0': Room.poi names 'Nowhere', which is not in the area"},
        {"stairs without step points",
         [&](json& a) { Child(Child(room(a, 1), "Stairs"), "Steps")["children"] = json::array(); },
         "'Area/Room 1/Stairs': the stairs have no step points"},
        {"a weapon parent",
         [&](json& a) {
             Child(room(a, 0), "Enemy")["components"].push_back(
                 {{"type", "WeaponCreator"}, {"parents", {{{"weaponClass", 0}, {"transform", "Hand"}}}}});
         },
         "'Area/Room 0/Enemy': the weapon parent 'Hand' is not in the area"},
        {"a kick clip without its event",
         [&](json& a) {
             Child(Child(room(a, 0), "Enemy"), "Kick")["components"][0]["kick"]["clip"] = "Models/E#idle";
         },
         "'Area/Room 0/Enemy/Kick': KickAnimatorComponent.kick: the clip 'Models/E#idle' has no 'Kick' "
         "event"},
        {"a kick clip that is not in the content",
         [&](json& a) {
             // Clips answers nullopt here, where the idle clip above gave an empty list, so the
             // complaint is about the clip and not about its event.
             Child(Child(room(a, 0), "Enemy"), "Kick")["components"][0]["kick"]["clip"] = "Models/E#x";
         },
         "KickAnimatorComponent.kick names the clip 'Models/E#x', which is not in the content"},
        {"a throw without its clip",
         [&](json& a) {
             // The component is added without a throwAnimation field, so there is no clip name to
             // look up at all.
             Child(Child(room(a, 0), "Enemy"), "Kick")["components"].push_back(
                 {{"type", "ThrowAnimatorComponent"}});
         },
         "'Area/Room 0/Enemy/Kick': ThrowAnimatorComponent.throwAnimation names no clip"},
        {"visibleRoomsAhead", [](json& a) { a["components"][2]["visibleRoomsAhead"] = 0; },
         "'Area': visibleRoomsAhead must be at least 1"},
        {"a boss of the wrong health",
         [&](json& a) { Child(room(a, 1), "Boss")["overrides"][0]["fields"]["health"] = 2; },
         "'Area/Room 1/Boss': a boss has 2 health"},
        {"a boss that keeps its template's health",
         [&](json& a) { Child(room(a, 1), "Boss").erase("overrides"); },
         "'Area/Room 1/Boss': a boss has 5 health"},
        {"distanceCoef",
         [&](json& a) { Child(Child(room(a, 0), "Enemy"), "Sight")["components"][0]["distanceCoef"] = 0; },
         "'Area/Room 0/Enemy/Sight': DistanceToPlayerPoi.distanceCoef is 0, and must be above 0"},
        {"the stairs' blend speed multiplier",
         [&](json& a) { Child(room(a, 1), "Stairs")["components"][0]["speedMultiplier"] = -1; },
         "Stairs.speedMultiplier is -1, and must be above 0"},
        {"a blend speed", [](json& a) { a["components"][2]["blendSpeed"] = 0; },
         "RoomOrdering.blendSpeed is 0, and must be above 0"},
        {"a delay multiplier",
         [&](json& a) { Child(room(a, 0), "Poi")["components"][0]["delayMultiplier"] = 0; },
         "TriggerPoi.delayMultiplier is 0, and must be above 0"},
        {"an end trigger that meets enemies", [](json& a) { Child(a, "End")["layer"] = 14; },
         "'Area/End': the end trigger's layer 14 also meets layer Enemy"},
    };
    for (const auto& c : cases) {
        // A new area for each case keeps one break from adding to the next.
        json area = Area();
        c.breakIt(area);
        const auto errors = Errors(area);
        // Must be an ASSERT: errors[0] is read below, and an empty list has no such element.
        ASSERT_FALSE(errors.empty()) << c.rule;
        bool found = false;
        // One edit may break several rules, so the expected text may stand in any of the errors.
        for (const auto& e : errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << c.rule << ": " << testing::PrintToString(errors);
        // With a start position of 0, rfind tests that one place only, so a result of 0 means the
        // text begins with the prefix and anything else gives npos.
        EXPECT_EQ(errors[0].rfind("area area_x: '", 0), 0u) << errors[0];
    }
}

}  // namespace
