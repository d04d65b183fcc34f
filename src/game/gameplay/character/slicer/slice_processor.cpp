/*
 * Carries out a death by slicing. Process finds the body's visible mesh, skinned first and plain
 * otherwise, puts a Slicable on the renderer's object, hands it the mesh through Init and then
 * cuts it along the plane of the hit. Init must precede Slice, which has no mesh to cut before it.
 */
#include "game/gameplay/character/slicer/slice_processor.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/components/rigidbody.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/slicer/mesh_slicer.h"
#include "game/gameplay/character/slicer/slicable.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::character {

void SliceProcessor::Inject(ioc::Resolver& r) {
    // Unbound leaves physics_ null, and Slice then skips the world sync.
    if (r.IsBound<engine::physics::PhysicsSystem>()) physics_ = r.Get<engine::physics::PhysicsSystem>();
}

void SliceProcessor::Process(Entity& entity, const HitInfo& hit) {
    using namespace engine;
    GameObject& body = entity.GetGameObject();
    Slicable* slicable = nullptr;
    if (auto* skinned = body.GetComponentInChildren<render::SkinnedMeshRenderer>()) {
        // It goes on the renderer's object, not the body's root, because Slice places the cut and
        // the pieces by its own object's transform.
        slicable = &skinned->GetGameObject().AddComponent<Slicable>();
        slicable->Init(*skinned, pieceTemplate, pushForce);
    } else {
        auto* filter = body.GetComponentInChildren<render::MeshFilter>();
        auto* renderer = body.GetComponentInChildren<render::MeshRenderer>();
        if (!filter || !renderer || !filter->sharedMesh) {
            Log::Warning("'{}' has no mesh to slice: it dies without pieces", body.Name());
            // Nothing has been added or changed yet, so the body stays as it was.
            return;
        }
        slicable = &renderer->GetGameObject().AddComponent<Slicable>();
        slicable->Init(*filter, *renderer, pieceTemplate, pushForce);
    }
    // The weight used when the body has no Rigidbody.
    float mass = 1.0f;
    if (auto* rb = body.GetComponent<physics::Rigidbody>())
        mass = rb->Mass();
    else
        Log::Warning("'{}' has no rigid body: its pieces weigh {}", body.Name(), mass);
    slicable->Slice(MeshSlicer::PlaneFromHit(hit), mass, physics_.get());
}

void SliceProcessor::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    DeathProcessor::Load(fields, ctx);
    // An absent key keeps the value the member already has.
    if (auto it = fields.find("template"); it != fields.end()) pieceTemplate = it->get<std::string>();
    if (auto it = fields.find("pushForce"); it != fields.end()) pushForce = it->get<float>();
}

}  // namespace rumpus::gameplay::character
