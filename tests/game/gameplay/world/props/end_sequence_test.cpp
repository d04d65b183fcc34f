// The close of a level: the walk into the end lift, the doors, the end of the level while the
// lift rides, and the floor display counting up when it arrives.
#include <gtest/gtest.h>

#include "game/gameplay/world/props/elevator.h"
#include "game/gameplay/world/props/elevator_panel.h"
#include "game/gameplay/world/props/level_end_animation.h"
#include "props_fixture.h"

namespace rumpus::gameplay::world::props {
namespace {

// Assembles complete lifts by hand, with doors, their open and closed marks, a ride target and a
// floor display, and steps frames until the sequence reports its end.
class EndSequenceTest : public testing_support::PropsTest {
  protected:
    // The position is relative to the parent, so the whole lift can be moved later and its parts
    // go with it.
    engine::Transform& Child(engine::GameObject& parent, const char* name, glm::vec3 local) {
        auto& o = engine::GameObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        o.GetTransform().SetLocalPosition(local);
        return o.GetTransform();
    }
    // A lift at z = 10 whose doors stand open, riding up to a height of 6.
    Elevator& MakeLift() {
        auto& o = engine::GameObject::Create("Lift");
        o.GetTransform().SetPosition({0, 0, 10});
        auto& lift = o.AddComponent<Elevator>();
        lift.doorOpenTime = 0.5f;
        // The doors start exactly on their open marks and have one unit to travel: the left one
        // from x -1.5 to -0.5, the right one from 1.5 to 0.5.
        lift.leftDoor = &Child(o, "LeftDoor", {-1.5f, 1, -1});
        lift.rightDoor = &Child(o, "RightDoor", {1.5f, 1, -1});
        lift.leftOpen = &Child(o, "LeftOpen", {-1.5f, 1, -1});
        lift.rightOpen = &Child(o, "RightOpen", {1.5f, 1, -1});
        lift.leftClose = &Child(o, "LeftClose", {-0.5f, 1, -1});
        lift.rightClose = &Child(o, "RightClose", {0.5f, 1, -1});
        lift.targetPoint = &Child(o, "Target", {0, 0, 0});
        // The ride's target is an object of its own, not a child of the lift; as a child it would
        // rise with the lift and never be reached.
        auto& up = engine::GameObject::Create("Up");
        up.GetTransform().SetPosition({0, 6, 10});
        lift.movePoint = &up.GetTransform();
        auto& panelObject = Child(o, "Panel", {0, 2.5f, -1.2f}).GetGameObject();
        // The label has to exist before the panel loads, since Load finds it by name below the
        // lift.
        Child(panelObject, "Label", {}).GetGameObject().AddComponent<engine::ui::WorldText>();
        auto& panel = panelObject.AddComponent<ElevatorPanel>();
        engine::LoadContext ctx({&o});
        panel.Load({{"label", "Label"}}, ctx);
        injector_.InjectInto(panel);
        lift.panel = &panel;
        return lift;
    }
};

TEST_F(EndSequenceTest, TheLevelEndsRightAfterTheDoorsCloseAndTheDisplayCountsUpWhenTheRideEnds) {
    Character& character = MakeCharacter({0, 0, 4});
    Elevator& lift = MakeLift();
    auto& label = *lift.panel->Label();
    EXPECT_EQ(label.GetText(), "7") << "the display shows the level being played";
    auto& animation = engine::GameObject::Create("End Animation").AddComponent<LevelEndAnimation>();
    injector_.InjectInto(animation);

    int ends = 0;
    glm::vec3 leftAtEnd{0}, rightAtEnd{0};
    float liftAtEnd = -1, characterZAtEnd = 0;
    // The callback notes the positions at the very moment the level ends. Read after the loop,
    // they could already have moved on with the ride.
    animation.StartEndSequence(character, lift, [&] {
        ++ends;
        leftAtEnd = lift.leftDoor->Position();
        rightAtEnd = lift.rightDoor->Position();
        liftAtEnd = lift.GetTransform().Position().y;
        characterZAtEnd = character.GetTransform().Position().z;
    });
    // Stops on the frame in which the callback has come. The limit of 1800 frames turns a sequence
    // that never ends into a failed assert instead of a hang.
    for (int i = 0; i < 60 * 30 && ends == 0; ++i) Frames(1);
    ASSERT_EQ(ends, 1);
    EXPECT_NEAR(glm::distance(leftAtEnd, lift.leftClose->Position()), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(rightAtEnd, lift.rightClose->Position()), 0.f, 1e-3f);
    // The ride goes up to 6, so a height below 1 means that it had hardly begun.
    EXPECT_LT(liftAtEnd, 1.f) << "the level ended only after the ride";
    EXPECT_NEAR(characterZAtEnd, 10.f, 0.05f) << "the character walked into the lift first";
    EXPECT_EQ(label.GetText(), "7");

    // Waits for the display to change, so the checks below see the lift as it is at that moment:
    // already at the top, with the character on board.
    for (int i = 0; i < 60 * 30 && label.GetText() == "7"; ++i) Frames(1);
    EXPECT_NEAR(lift.GetTransform().Position().y, 6.f, 1e-3f);
    EXPECT_NEAR(character.GetTransform().Position().y, 6.f, 0.05f) << "the character rode along";
    EXPECT_EQ(label.GetText(), "8");
    EXPECT_EQ(ends, 1);
}

TEST_F(EndSequenceTest, ALevelWithLiftsStartsBehindClosedDoorsAndEndsOnceTheEndLiftHasClosed) {
    Character& character = MakeCharacter({0, 0, 3});
    Elevator& start = MakeLift();
    // Both lifts come from MakeLift under the same name and at the same place. They are renamed so
    // that the level's fields can tell them apart, and this one is moved out of the way.
    start.GetGameObject().SetName("Start Lift");
    start.GetTransform().SetPosition({0, 0, -20});
    Elevator& end = MakeLift();
    end.GetGameObject().SetName("End Lift");
    auto& trigger = engine::GameObject::Create("Level End");
    trigger.AddComponent<core::TriggerSource>();
    auto& animation = engine::GameObject::Create("End Animation").AddComponent<LevelEndAnimation>();
    injector_.InjectInto(animation);
    auto& level = engine::GameObject::Create("Level").AddComponent<RumpusLevel>();
    engine::LoadContext ctx({&character.GetGameObject(), &start.GetGameObject(), &end.GetGameObject(),
                             &trigger, &animation.GetGameObject()});
    level.Load({{"character", "Player"},
                {"levelEndTrigger", "Level End"},
                {"startElevator", "Start Lift"},
                {"endElevator", "End Lift"},
                {"levelEndAnimation", "End Animation"}},
               ctx);
    injector_.InjectInto(level);
    int completing = 0;
    auto counted = injector_.GetInstance<levels::LevelCompleting>()->AddListener([&] { ++completing; });

    // Placing closes the start lift's doors, which were built open, and leaves the end lift open
    // for the character to walk into.
    level.PlaceCharacter();
    EXPECT_NEAR(glm::distance(start.leftDoor->Position(), start.leftClose->Position()), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(end.rightDoor->Position(), end.rightOpen->Position()), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(character.GetTransform().Position(), start.targetPoint->Position()), 0.f, 1e-4f)
        << "the character starts inside the start lift";

    // Three units in front of the end lift, so there is a walk to do before its doors may close.
    character.GetTransform().SetPosition({0, 0, 7});
    level.Complete();
    EXPECT_EQ(completing, 0) << "the level ended before the walk into the lift";
    for (int i = 0; i < 60 * 30 && completing == 0; ++i) Frames(1);
    EXPECT_EQ(completing, 1);
    EXPECT_NEAR(glm::distance(end.leftDoor->Position(), end.leftClose->Position()), 0.f, 1e-3f);
    EXPECT_LT(end.GetTransform().Position().y, 1.f) << "the ride has only begun";
    // A second call while the sequence is already past its end must not raise the signal again,
    // even 300 frames later.
    level.Complete();
    Frames(60 * 5);
    EXPECT_EQ(completing, 1);
}

}  // namespace
}  // namespace rumpus::gameplay::world::props
