#pragma once
// Feet on the ground: each inverse-kinematics pass casts down from above each foot and puts the
// foot goal on what it hits, turned to the surface, by the weight the walk clip's curves
// "LeftFootIK" and "RightFootIK" give. Fields (JSON): "raycastOriginY" (0.5), "raycastEndY" (-0.2),
// "leftFoot", "rightFoot" (bone names, "Foot.L" / "Foot.R"), "mask" (layer names, all by default).
// Injected like a view; without a physics world bound it leaves the feet to the animation.
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/anim/humanoid_ik.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "game/core/framework/view.h"

namespace rumpus::gameplay::character {

// The shortest rotation turning unit vector from onto unit vector to; identity when they are
// parallel or either is zero (a flat floor under an upright foot: nothing to turn).
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

class FootIKAnimancer : public core::View {
  public:
    float raycastOriginY = 0.5f;
    float raycastEndY = -0.2f;
    std::string leftFoot = "Foot.L", rightFoot = "Foot.R";
    engine::physics::LayerMask mask = engine::physics::kAllLayers;

    // One foot's pass (also what the listener runs): weight from its curve, 0 casts nothing.
    void PlaceFoot(engine::anim::HumanoidIK& ik, engine::anim::IKGoal goal, float weight, float bottomHeight);

    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void ViewStarted() override;

  private:
    std::shared_ptr<engine::physics::PhysicsSystem> physics_;
};

}  // namespace rumpus::gameplay::character
