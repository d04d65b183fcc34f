#pragma once
// The Cameras stage of the running engine: target groups move to their means, active rigs
// update, then every brain shows its live rig.
namespace engine::camera {

// Registers the camera components with the scene registry and hooks the stage into every
// engine that has a brain.
void RegisterComponents();

// Runs the stage once with these frame times (the stage callback passes the engine's).
void StepCameras(double deltaTime, double unscaledDeltaTime);

}  // namespace engine::camera

namespace engine::camera::detail {
// Adds the stage to the current engine once; brains call it when enabled.
void HookCamerasStage();
}  // namespace engine::camera::detail
