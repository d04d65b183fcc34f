#pragma once
// The fracture kit: an object that can shatter into pieces. Its pieces are made ahead of time,
// either given (a prop's pre-built ones) or cut from its current look (a skinned body's pose
// is baked on the main thread, then cut on the thread pool when `async`). Fracture() waits for
// pieces still in the making, hides the object, spawns the pieces with the object's materials
// followed by the inside one, and reports (object, pieces root) to the object's components.
//
// Fields (JSON): "pieces" (10), "iterations" (1), "async" (true), "seed" (1), "insideMaterial"
// (content path), "pieceTemplate" (content path), "prepareOnStart" (false: pieces are cut when
// the object starts, as props want).
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fx/fracture_mesh.h"
#include "engine/render/material.h"

namespace engine::fx {

// Told when its object has been fractured.
class IFractureListener {
  public:
    virtual ~IFractureListener() = default;
    virtual void OnFractured(GameObject& fractured, GameObject& piecesRoot) = 0;
};

struct FractureSettings {
    bool async = true;
    FractureRecipe recipe;
    Ref<Transform> piecesParent;  // null: the object's parent
    std::shared_ptr<render::Material> insideMaterial;
    std::string pieceTemplate;  // empty: plain pieces (mesh, renderer, hull collider, body)
};

class FractureGeometry : public Component {
  public:
    FractureSettings settings;
    bool prepareOnStart = false;

    // Starts making the pieces from the object's look now (a skinned renderer's pose, else its
    // mesh filter's mesh, on this object or below it).
    void Prepare();
    void SetPieces(std::vector<MeshArrays> pieces);
    // Pieces made or being made.
    bool Prepared() const { return ready_ || pending_.valid(); }

    // The root of the pieces, or nullptr when there was nothing to shatter (logged).
    GameObject* Fracture();

    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void Start() override;

  private:
    // Null for a piece too thin to be a body.
    GameObject* SpawnPiece(MeshArrays piece, Transform& root,
                           const std::vector<std::shared_ptr<render::Material>>& materials, size_t index);

    std::vector<MeshArrays> pieces_;
    bool ready_ = false;
    std::future<std::vector<MeshArrays>> pending_;
};

}  // namespace engine::fx
