/*
 * Ties the three animation component types to the names under which the registry knows them, in a
 * single call.
 */
#include "engine/anim/register_components.h"

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_ik.h"
#include "engine/anim/pose_preview.h"
#include "engine/core/registry.h"

namespace engine::anim {

void RegisterComponents() {
    Registry::Register<Animator>("Animator");
    Registry::Register<PosePreview>("PosePreview");
    Registry::Register<HumanoidIK>("HumanoidIK");
}

}  // namespace engine::anim
