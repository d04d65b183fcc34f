#pragma once

namespace engine::anim {

// Registers the animation components with the scene registry.
void RegisterComponents();

}  // namespace engine::anim
