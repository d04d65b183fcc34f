/*
 * Fills a RenderFrame from the live components and enters the render components in the registry.
 * BuildSceneFrame walks the static lists that the component classes keep and lets each entry add
 * to the frame, so the frame should arrive cleared. Component submits go through Guarded, so one
 * that throws costs only its own drawing and the rest of the scene still appears.
 */
#include "engine/render/scene_frame.h"

#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/ribbon_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine::render {
namespace {

// A component whose drawing fails is reported once, not every frame.
template <typename F>
void Guarded(Component& component, F&& submit) {
    static std::unordered_set<uint64_t> reported;
    try {
        submit();
    } catch (const std::exception& e) {
        ObjectId id = component.Id();
        // Slot and generation together make the key: slot 3, generation 2 gives
        // 0x0000000300000002. An object with another generation in the same slot is therefore
        // reported anew.
        if (reported.insert((uint64_t(id.slot) << 32) | id.generation).second)
            Log::Error("{} on {} cannot be drawn: {}", component.TypeName(), component.GetGameObject().Name(),
                       e.what());
    }
}

}  // namespace

void BuildSceneFrame(RenderFrame& frame) {
    for (Camera* camera : Camera::AllCameras()) frame.cameras.push_back(camera->View());
    // With no active light the frame keeps the light and ambient it came with.
    if (Light* light = Light::Active()) {
        frame.light = light->Data();
        frame.ambient = glm::vec3(light->ambient);
    }
    for (Renderer* renderer : Renderer::AllRenderers()) Guarded(*renderer, [&] { renderer->Submit(frame); });
    for (Outline* outline : Outline::AllOutlines()) Guarded(*outline, [&] { outline->Submit(frame); });
    for (ParticleSystem* system : ParticleSystem::AllSystems())
        Guarded(*system, [&] { system->Submit(frame); });
    for (RibbonRenderer* ribbon : RibbonRenderer::AllRibbons())
        Guarded(*ribbon, [&] { ribbon->Submit(frame); });
    DebugDraw::Submit(frame, Time::UnscaledTime());
}

void RegisterComponents() {
    Registry::Register<Camera>("Camera");
    Registry::Register<Light>("Light");
    Registry::Register<MeshFilter>("MeshFilter");
    Registry::Register<MeshRenderer>("MeshRenderer");
    Registry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    Registry::Register<Outline>("Outline");
    Registry::Register<ParticleSystem>("ParticleSystem");
    Registry::Register<RibbonRenderer>("RibbonRenderer");
}

}  // namespace engine::render
