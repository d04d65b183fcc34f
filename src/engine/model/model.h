#pragma once
// A model read from a binary glTF file: its node tree with rest poses and extras, its meshes
// (a submesh per primitive, lit materials from the base colour), skins with joints parents-first,
// and its clips. Nothing of the file reader's own types appears here.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::model {

// A file that cannot be read as a model; the message names the file and the cause.
class ModelError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;          // index into Model::meshes
    nlohmann::json extras;  // the node's extras object, or null
};

struct ModelSkin {
    std::vector<int> joints;  // node indices, every parent before its children
};

struct ModelMesh {
    std::string name;
    std::shared_ptr<render::Mesh> mesh;  // bind poses and bone indices follow the skin's joint order
    std::vector<std::shared_ptr<render::Material>> materials;  // one per submesh
    int skin = -1;
    std::vector<std::string> jointNames;  // the skin's joints by name, in bone order
};

struct ModelLimits {
    size_t maxBytes = 16u << 20;
    int maxJsonDepth = 64;
    size_t maxJoints = 64;  // what a skinned renderer can draw
};

class Model {
  public:
    std::string origin;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;
    std::vector<ModelSkin> skins;
    std::vector<ModelMesh> meshes;
    std::vector<std::shared_ptr<const anim::AnimationClip>> clips;

    int FindNode(std::string_view name) const;
    const ModelMesh* FindMesh(std::string_view name) const;
    std::shared_ptr<const anim::AnimationClip> FindClip(std::string_view name) const;

    // Reads a binary glTF; throws ModelError naming origin and the cause.
    static Model Parse(std::span<const uint8_t> bytes, const std::string& origin,
                       const ModelLimits& limits = {});
    // The model at a content path ("Models/Crate"), read once and cached; throws ModelError.
    static std::shared_ptr<const Model> Load(std::string_view contentPath);
    static void ClearCache();
};

// "Models/Crate#Body": the mesh Body of the model Models/Crate; throws ModelError when absent.
const ModelMesh& RequireMesh(std::string_view reference);
// "Models/Enemy_Kicker#walk": a clip of a model; throws ModelError when absent.
std::shared_ptr<const anim::AnimationClip> RequireClip(std::string_view reference);
// The clip a scene-data field names as RequireClip reads it; null when the field is absent or no
// text.
std::shared_ptr<const anim::AnimationClip> ReadClipField(const nlohmann::json& fields, const char* key);

}  // namespace engine::model
