#pragma once
// GLSL 3.30 core sources of the built-in shaders. The surface shader is compiled in variants
// chosen by #defines (LIT, UNLIT, OUTLINE, FLAT, SHADOW_CASTER, DISSOLVE (with LIT), FROST;
// SKINNED or INSTANCED).
namespace engine::render::shader_sources {

extern const char* const SurfaceVertex;
extern const char* const SurfaceFragment;
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
extern const char* const LineVertex;
extern const char* const LineFragment;
extern const char* const UiVertex;
extern const char* const UiFragment;

// Most bones a skinned draw can use.
inline constexpr int MaxBones = 64;
// First attribute location of the per-instance model matrix (four columns).
inline constexpr unsigned InstanceAttribute = 6;

}  // namespace engine::render::shader_sources
