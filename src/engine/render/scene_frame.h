#pragma once
// Gathers what the enabled render components show into a RenderFrame: cameras by depth, the
// light, every renderer's items, outlines, particles and debug lines. Pure CPU work; the same
// with or without GL.
#include "engine/render/render_frame.h"

namespace engine::render {

void BuildSceneFrame(RenderFrame& frame);

// Registers Camera, Light, MeshFilter, MeshRenderer, SkinnedMeshRenderer, Outline and
// ParticleSystem with engine::Registry under those names.
void RegisterComponents();

}  // namespace engine::render
