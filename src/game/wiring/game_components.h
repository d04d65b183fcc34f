#pragma once

namespace rumpus {

// Registers every component type that scene and template data may name (engine and game).
void RegisterGameComponents();

}  // namespace rumpus
