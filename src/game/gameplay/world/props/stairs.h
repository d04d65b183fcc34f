#pragma once
// Stairs that take the character up step by step: at the foot it walks to the start of the
// climb; there input goes off and the camera focus steps from point to point ahead of it, the
// character walking to each point in turn; at the top input returns, the end collider closes the
// way back and the level's walk on rails goes on.
// Fields (JSON): "enterSource", "source" (TriggerSources), "points" (object paths of the step
// points, in order) or "pointParent" (its children in order are the step points), "speedMultiplier" (0.5),
// "endCollider" (object path), "blendWaitCap" (real seconds a step waits at most for the focus blend, 1).
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/ref.h"
#include "game/core/framework/view.h"
#include "game/core/helpers/physics_relays.h"
#include "game/gameplay/character/movement/character.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/props/i_step_focus.h"
#include "game/input/input_provider.h"
#include "game/levels/level_signals.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::world::props {

class Stairs : public core::View {
  public:
    float speedMultiplier = 0.5f;
    float blendWaitCap = 1.0f;

    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    enum class Phase { Armed, WalkingToStart, Climbing, Done };
    Phase CurrentPhase() const { return phase_; }
    const std::vector<engine::Ref<engine::Transform>>& Points() const { return points_; }
    // Where a step is walked to: the point pulled a tenth of the way back towards from, on the
    // ground plane only, so the character stops short of it rather than overshooting.
    static glm::vec3 StepTarget(const glm::vec3& point, const glm::vec3& from);

  protected:
    void ViewStarted() override;
    void OnDestroy() override;

  private:
    void OnStartEnter();
    void OnEnter();
    engine::Routine Climb();
    void Finish();
    void RestoreBlendSpeed();
    character::Character* Walker() const;

    std::shared_ptr<ILevelViewProvider> levelView_;
    std::shared_ptr<IStepFocus> focus_;  // none: the climb goes on without the camera stepping
    std::shared_ptr<input::IInputProvider> input_;
    std::shared_ptr<levels::LevelEnded> levelEnded_;
    std::shared_ptr<engine::RoutineRunner> routines_;
    engine::Ref<core::TriggerSource> enterSource_, source_;
    engine::Ref<engine::Transform> pointParent_;
    engine::Ref<engine::GameObject> endCollider_;
    std::vector<engine::Ref<engine::Transform>> points_;
    std::optional<float> savedBlendSpeed_;
    ioc::ScopedConnection blendEnd_, ended_;
    Phase phase_ = Phase::Armed;
    bool blended_ = false;
};

}  // namespace rumpus::gameplay::world::props
