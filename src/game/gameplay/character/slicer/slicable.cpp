#include "game/gameplay/character/slicer/slicable.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/fx/hull_points.h"
#include "engine/log/log.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/physics_system.h"
#include "game/gameplay/character/hits/pushable.h"
#include "game/gameplay/character/slicer/mesh_slicer.h"

namespace rumpus::gameplay::character {
namespace {

constexpr float kBakeShrink = 0.66f;

// The inside of a cut body when the template names no material of its own.
std::shared_ptr<engine::render::Material> DefaultInside() {
    static const auto inside = engine::render::Material::Lit({0.75f, 0.06f, 0.05f, 1.0f}, "Inside");
    return inside;
}

}  // namespace

void Slicable::Init(engine::render::SkinnedMeshRenderer& renderer, std::string pieceTemplate,
                    float pushForce) {
    template_ = std::move(pieceTemplate);
    pushForce_ = pushForce;
    auto& t = renderer.GetTransform();
    t.SetLocalScale(t.LocalScale() * kBakeShrink);
    mesh_ = std::make_shared<engine::render::Mesh>();
    renderer.BakeMesh(*mesh_);
    materials_ = renderer.SharedMaterials();
}

void Slicable::Init(engine::render::MeshFilter& filter, engine::render::MeshRenderer& renderer,
                    std::string pieceTemplate, float pushForce) {
    template_ = std::move(pieceTemplate);
    pushForce_ = pushForce;
    mesh_ = filter.sharedMesh;
    materials_ = renderer.SharedMaterials();
}

std::vector<engine::GameObject*> Slicable::Slice(const engine::fx::CutPlane& plane, float mass,
                                                 engine::physics::PhysicsSystem* physics) {
    std::vector<engine::GameObject*> pieces;
    if (!mesh_) {
        engine::Log::Warning("Slicable on '{}' has no mesh to slice", GetGameObject().Name());
        return pieces;
    }
    auto halves = MeshSlicer::SliceMesh(*mesh_, GetTransform(), plane);
    for (auto* half : {&halves.left, &halves.right}) {
        if (!*half) continue;
        // A sliver too thin for a hull would fail in the physics world: the body keeps that bit.
        if (!engine::fx::SpansVolume(engine::fx::HullPoints((*half)->Vertices()))) {
            engine::Log::Warning("Slice of '{}' left a piece too thin to be a body; it is dropped",
                                 GetGameObject().Name());
            continue;
        }
        pieces.push_back(&MakePiece(std::move(*half), mass, physics));
    }
    GetGameObject().SetActive(false);
    return pieces;
}

engine::GameObject& Slicable::MakePiece(std::shared_ptr<engine::render::Mesh> mesh, float mass,
                                        engine::physics::PhysicsSystem* world) {
    using namespace engine;
    Transform* parent = GetTransform().Parent();
    GameObject& piece = template_.empty() ? GameObject::Create(GetGameObject().Name() + " piece", parent)
                                          : TemplateLoader::Instantiate(template_, parent);
    auto& t = piece.GetTransform();
    t.SetLocalPosition(GetTransform().LocalPosition());
    t.SetLocalRotation(GetTransform().LocalRotation());
    t.SetLocalScale(GetTransform().LocalScale());

    piece.AddOrGetComponent<render::MeshFilter>().sharedMesh = mesh;
    auto& renderer = piece.AddOrGetComponent<render::MeshRenderer>();
    auto inside = renderer.SharedMaterial() ? renderer.SharedMaterial() : DefaultInside();
    // One body material per body submesh (the last one repeats when the body has fewer), then
    // the inside for the cap.
    std::vector<std::shared_ptr<render::Material>> materials;
    const size_t bodySubmeshes = mesh->SubMeshCount() - 1;
    for (size_t s = 0; s < bodySubmeshes; ++s)
        materials.push_back(materials_.empty() ? inside : materials_[std::min(s, materials_.size() - 1)]);
    materials.push_back(inside);
    renderer.SetSharedMaterials(std::move(materials));

    auto& body = piece.AddOrGetComponent<physics::Rigidbody>();
    auto& collider = piece.AddOrGetComponent<physics::MeshCollider>();
    collider.SetConvex(true);
    collider.SetMesh(fx::HullPoints(mesh->Vertices()), {});
    // The hull on the body now, so that the mass gives it its inertia before the push spins it.
    if (world) world->SyncIfChanged();
    body.SetMass(mass);
    auto& pushable = piece.AddOrGetComponent<Pushable>();
    pushable.rb = &body;

    HitInfo push;
    push.direction = -GetTransform().Forward();
    push.pushForce = pushForce_;
    push.damageType = DamageType::Normal;
    // The centre of what the piece shows, as a world point.
    push.hitPoint = t.TransformPoint(mesh->GetBounds().Center());
    pushable.TakeHit(push);
    return piece;
}

}  // namespace rumpus::gameplay::character
