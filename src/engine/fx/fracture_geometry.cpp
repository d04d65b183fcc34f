/*
 * Turns an object's mesh into pieces and, on request, puts them in the object's place. Prepare
 * copies the current look and cuts it at once or on the thread pool, so the result lands in
 * pieces_ or is awaited through pending_. Fracture collects it, builds a root at the object's
 * pose, deactivates the object and has SpawnPiece make a body for each usable piece. That uses the
 * pieces up, so a later Fracture prepares again.
 */
#include "engine/fx/fracture_geometry.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/async/thread_pool.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/fx/hull_points.h"
#include "engine/log/log.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/physics_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine::fx {
namespace {

std::shared_ptr<render::Material> DefaultInside() {
    static const auto inside = render::Material::Lit({0.8f, 0.8f, 0.85f, 1.0f}, "Inside");
    return inside;
}

}  // namespace

void FractureGeometry::Start() {
    // Pieces already given through SetPieces, or already being cut, are kept.
    if (prepareOnStart && !Prepared()) Prepare();
}

void FractureGeometry::Prepare() {
    MeshArrays look;
    if (auto* skinned = GetComponentInChildren<render::SkinnedMeshRenderer>(true)) {
        render::Mesh baked;
        skinned->BakeMesh(baked);
        look = {baked.Vertices(), baked.Normals(), baked.UVs(), baked.Colors(), baked.SubMeshes()};
    } else if (auto* filter = GetComponentInChildren<render::MeshFilter>(true);
               filter && filter->sharedMesh) {
        const auto& m = *filter->sharedMesh;
        look = {m.Vertices(), m.Normals(), m.UVs(), m.Colors(), m.SubMeshes()};
    } else {
        Log::Warning("FractureGeometry on '{}' has no mesh to break", GetGameObject().Name());
        // An empty list still counts as prepared, so Fracture goes straight to its own warning and
        // returns nullptr.
        SetPieces({});
        return;
    }
    const FractureRecipe recipe = settings.recipe;
    if (!settings.async) {
        SetPieces(FractureMesh(MeshView::Of(look), recipe));
        return;
    }
    // The job owns its copy of the look, so the object may change or go meanwhile.
    auto job = std::make_shared<std::packaged_task<std::vector<MeshArrays>()>>(
        [look = std::move(look), recipe] { return FractureMesh(MeshView::Of(look), recipe); });
    // The future carries an exception thrown by the cut over to Fracture. Unlike one from
    // std::async, it does not block when dropped, so the component can go while the job is still
    // running.
    pending_ = job->get_future();
    ready_ = false;
    // The shared pointer keeps the task alive until it has run and makes the lambda copyable,
    // which a packaged_task is not.
    ThreadPool::Shared().Submit([job] { (*job)(); });
}

void FractureGeometry::SetPieces(std::vector<MeshArrays> pieces) {
    // Forgets a cut still under way, whose result can then no longer replace these pieces.
    pending_ = {};
    pieces_ = std::move(pieces);
    ready_ = true;
}

GameObject* FractureGeometry::Fracture() {
    GameObject& self = GetGameObject();
    if (!Prepared()) Prepare();
    if (pending_.valid()) {
        try {
            // Blocks until the pool job is done and rethrows what the cut threw; a failed cut ends
            // up as an empty list.
            SetPieces(pending_.get());
        } catch (const std::exception& e) {
            Log::Error("Pieces of '{}' could not be made: {}", self.Name(), e.what());
            SetPieces({});
        }
    }
    // ready_ stays true on this path, so calling again repeats the warning without a new cut until
    // Prepare or SetPieces is called.
    if (pieces_.empty()) {
        Log::Warning("'{}' has no pieces to shatter into", self.Name());
        return nullptr;
    }
    std::vector<std::shared_ptr<render::Material>> materials;
    if (auto* renderer = GetComponentInChildren<render::Renderer>(true))
        materials = renderer->SharedMaterials();
    // FractureMesh puts the inside faces in the last submesh, so their material goes last too. For
    // a mesh with two submeshes and two materials, the inside is submesh 2 and takes material 2.
    materials.push_back(settings.insideMaterial ? settings.insideMaterial : DefaultInside());

    const Transform& from = self.GetTransform();
    Transform* parent = settings.piecesParent ? settings.piecesParent.Get() : from.Parent();
    GameObject& root = GameObject::Create(self.Name() + " (pieces)", parent);
    root.GetTransform().SetPosition(from.Position());
    root.GetTransform().SetRotation(from.Rotation());
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // The scale set is local, so the parent's share is divided out: a world scale of 6 under a
    // parent scaled by 3 becomes 2.
    root.GetTransform().SetLocalScale(from.LossyScale() / parentScale);
    self.SetActive(false);

    // Moved out before spawning, so Prepared() is already false when the listeners run and one of
    // them can supply or cut a new set without disturbing this one.
    auto pieces = std::move(pieces_);
    pieces_.clear();
    ready_ = false;
    for (size_t i = 0; i < pieces.size(); ++i)
        SpawnPiece(std::move(pieces[i]), root.GetTransform(), materials, i);
    for (auto* listener : self.GetComponents<IFractureListener>()) listener->OnFractured(self, root);
    return &root;
}

GameObject* FractureGeometry::SpawnPiece(MeshArrays piece, Transform& root,
                                         const std::vector<std::shared_ptr<render::Material>>& materials,
                                         size_t index) {
    // A sliver too thin for a hull would fail in the physics world: it is left out.
    auto hull = HullPoints(piece.positions);
    if (!SpansVolume(hull)) return nullptr;
    // Each piece sits at its own middle, so its local position says where it lies in the body.
    const glm::vec3 centre = piece.GetBounds().Center();
    piece.Translate(-centre);
    const std::string name = GetGameObject().Name() + " piece " + std::to_string(index);
    GameObject& o = settings.pieceTemplate.empty()
                        ? GameObject::Create(name, &root)
                        : TemplateLoader::Instantiate(settings.pieceTemplate, &root);
    // A template brings its own transform, which is overwritten here because the piece's vertices
    // are already laid out in the root's space.
    o.GetTransform().SetLocalPosition(centre);
    o.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    o.GetTransform().SetLocalScale(glm::vec3(1.0f));
    // The hull was taken before the piece was moved to its middle, so its points need the same
    // shift.
    for (auto& p : hull) p -= centre;
    o.AddOrGetComponent<render::MeshFilter>().sharedMesh = piece.ToMesh(name);
    o.AddOrGetComponent<render::MeshRenderer>().SetSharedMaterials(materials);
    auto& body = o.AddOrGetComponent<physics::Rigidbody>();
    auto& collider = o.AddOrGetComponent<physics::MeshCollider>();
    collider.SetConvex(true);
    collider.SetMesh(std::move(hull), {});
    // On the body now, so that its inertia is there before anything pushes it.
    if (auto* system = physics::PhysicsSystem::Current()) system->SyncIfChanged();
    // The value stays the same; it is set again after the sync because inertia depends on the
    // shape as well as on the mass.
    body.SetMass(body.Mass());
    return &o;
}

void FractureGeometry::Load(const nlohmann::json& fields, LoadContext&) {
    ReadField(fields, "pieces", settings.recipe.pieces);
    ReadField(fields, "iterations", settings.recipe.iterations);
    ReadField(fields, "async", settings.async);
    ReadField(fields, "prepareOnStart", prepareOnStart);
    // A missing seed, insideMaterial or pieceTemplate leaves that setting as it was.
    if (auto it = fields.find("seed"); it != fields.end()) settings.recipe.seed = it->get<uint64_t>();
    if (auto it = fields.find("insideMaterial"); it != fields.end())
        settings.insideMaterial = render::Material::Load(it->get<std::string>());
    if (auto it = fields.find("pieceTemplate"); it != fields.end())
        settings.pieceTemplate = it->get<std::string>();
}

}  // namespace engine::fx
