#pragma once
// A lift at either end of a level: two sliding doors (each with a breakable leaf), the spot the
// character stands on, and the height it rides to. The level opens and closes it at once when it
// places the character; the end sequence closes it and sends it up.
// Fields (JSON): "doorOpenTime" (seconds, 0.5), "panel", "left", "right", "leftDoor", "rightDoor",
// "targetPoint", "movePoint", "leftClose", "rightClose", "leftOpen", "rightOpen" (object paths).
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/movement/character.h"
#include "game/gameplay/world/props/elevator_panel.h"
#include "game/gameplay/world/props/i_level_end.h"

namespace rumpus::gameplay::world::props {

class Elevator : public engine::Component, public ILift {
  public:
    float doorOpenTime = 0.5f;
    engine::Ref<ElevatorPanel> panel;
    engine::Ref<character::Entity> left, right;
    engine::Ref<engine::Transform> leftDoor, rightDoor, targetPoint, movePoint;
    engine::Ref<engine::Transform> leftClose, rightClose, leftOpen, rightOpen;

    void OpenImmediately() override;
    void CloseImmediately() override;
    engine::Transform* TargetPoint() const override { return targetPoint.Get(); }
    character::Entity* Left() const override { return left.Get(); }
    character::Entity* Right() const override { return right.Get(); }
    // Both doors to their closed marks together, over doorOpenTime each, eased in and out.
    engine::tween::Tween Close() override;
    glm::vec3 Facing() const override { return GetTransform().Forward(); }
    // Rides to movePoint's height at the character's top walking speed, the character carried
    // along to the same height; the panel counts up when the lift arrives.
    engine::tween::Tween Move(character::Character& character) override;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

}  // namespace rumpus::gameplay::world::props
