#pragma once

namespace engine::audio {

// Registers AudioSource with engine::Registry.
void RegisterComponents();

}  // namespace engine::audio
