#include "engine/camera/camera_system.h"

#include <memory>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_rig.h"
#include "engine/camera/rig_noise.h"
#include "engine/camera/target_group.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace engine::camera {

void RegisterComponents() {
    Registry::Register<CameraBrain>("CameraBrain");
    Registry::Register<CameraRig>("CameraRig");
    Registry::Register<TargetGroup>("TargetGroup");
    Registry::Register<RigNoise>("RigNoise");
}

void StepCameras(double deltaTime, double unscaledDeltaTime) {
    auto brains = CameraBrain::ActiveBrains();
    if (brains.empty()) return;
    for (TargetGroup* group : TargetGroup::ActiveGroups()) group->UpdatePosition();
    // One clock for the rigs: every brain shows the same rigs.
    double rigDelta = brains.front()->ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    for (CameraRig* rig : CameraRig::ActiveRigs()) {
        try {
            rig->UpdateState(rigDelta);
        } catch (const std::exception& e) {
            Log::Error("Camera rig on {}: {}", rig->GetGameObject().Name(), e.what());
        }
    }
    for (CameraBrain* brain : brains) brain->Step(brain->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
}

namespace detail {

void HookCamerasStage() {
    // The stage's callback owns the marker, so the marker lives exactly as long as the engine's
    // stage list: an expired marker means a gone engine, even when a new one reuses its address.
    struct Marker {
        StageToken token;
    };
    struct Hook {
        Engine* engine;
        std::weak_ptr<Marker> marker;
    };
    static std::vector<Hook> hooks;
    Engine& engine = Engine::Current();
    std::erase_if(hooks, [](const Hook& h) { return h.marker.expired(); });
    for (const auto& hook : hooks)
        if (hook.engine == &engine) return;
    auto marker = std::make_shared<Marker>();
    marker->token = engine.AddStageCallback(FrameStage::Cameras, "Cameras", [marker] {
        StepCameras(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
    hooks.push_back({&engine, marker});
}

}  // namespace detail
}  // namespace engine::camera
