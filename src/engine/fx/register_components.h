#pragma once
// Registers the effect components (the fracture kit) for scenes and templates.
namespace engine::fx {
void RegisterComponents();
}
