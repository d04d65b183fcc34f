/*
 * Builds a ragdoll's physics from a model whose nodes are marked by a "ragdoll" entry in their
 * extras. FitBoxes gives each usable skin vertex to a marked bone and grows a box round it;
 * BuildRagdollRig then adds a body to each marked bone, a collider where there is a box, and a
 * joint towards the nearest marked ancestor. Finally it resolves the named roles to bones.
 * RagdollRig runs this in Awake, so a Ragdoll on the same object has its bones when its Start
 * looks for their parts.
 */
#include "game/gameplay/character/death/ragdoll_rig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/math_util.h"
#include "engine/log/log.h"
#include "engine/model/model_builder.h"
#include "engine/physics/components/joint_components.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"
#include "game/gameplay/character/death/ragdoll.h"

namespace rumpus::gameplay::character {
namespace {

using engine::model::Model;

// Colliders a little inside the skin, so neighbouring limbs that are not joined do not start
// in each other.
constexpr float kShrink = 0.9f;
// Light limbs held by joints and resting on contacts at once jitter for a long time without
// some drag; this much lets a body settle in about two seconds and still fly when thrown.
constexpr float kLinearDrag = 0.1f;
constexpr float kAngularDrag = 2.0f;

// Starts inside out, with min at plus infinity and max at minus infinity, so the first point added
// sets both ends. Center and Size mean something only once a point is in.
struct Box {
    glm::vec3 min{INFINITY};
    glm::vec3 max{-INFINITY};
    void Add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // A single point gives min equal to max and is not empty. The negated comparison also counts a
    // NaN as empty.
    bool Empty() const { return !(min.x <= max.x); }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

bool Marked(const Model& model, int node) {
    const auto& extras = model.nodes[static_cast<size_t>(node)].extras;
    return extras.is_object() && extras.contains("ragdoll");
}

// Climbs to the nearest marked node; a negative result means there is none. With includeSelf the
// node itself may be the answer, as a vertex's owner needs; without it the search starts at the
// parent, as a joint needs.
int MarkedAncestor(const Model& model, int node, bool includeSelf) {
    int n = includeSelf ? node : model.nodes[static_cast<size_t>(node)].parent;
    while (n >= 0 && !Marked(model, n)) n = model.nodes[static_cast<size_t>(n)].parent;
    return n;
}

// Per marked node, the box round the vertices it carries, in that bone's own space.
std::map<int, Box> FitBoxes(const Model& model) {
    // Only the first skinned mesh is measured; vertices of further meshes do not widen the boxes.
    auto mesh = std::find_if(model.meshes.begin(), model.meshes.end(),
                             [](const auto& m) { return m.skin >= 0 && m.mesh; });
    if (mesh == model.meshes.end())
        throw RagdollRigError(fmt::format("Model {} has no skinned mesh to fit a ragdoll to", model.origin));
    const auto& vertices = mesh->mesh->Vertices();
    const auto& weights = mesh->mesh->BoneWeights();
    const auto& bindPoses = mesh->mesh->BindPoses();
    std::vector<int> jointNodes;
    for (const auto& name : mesh->jointNames) jointNodes.push_back(model.FindNode(name));
    // The owner found by climbing is a node, while bind poses are indexed by joint, so this leads
    // back from one to the other.
    std::map<int, size_t> jointOfNode;
    for (size_t j = 0; j < jointNodes.size(); ++j) jointOfNode[jointNodes[j]] = j;

    std::map<int, Box> boxes;
    for (size_t v = 0; v < vertices.size() && v < weights.size(); ++v) {
        const auto& w = weights[v];
        // The whole vertex goes to its strongest bone, and on a tie the earlier slot wins: weights
        // 0.4, 0.4, 0.2 and 0 pick slot 0.
        int strongest = 0;
        for (int k = 1; k < 4; ++k)
            if (w.weights[k] > w.weights[strongest]) strongest = k;
        const size_t joint = w.indices[strongest];
        if (joint >= jointNodes.size() || jointNodes[joint] < 0) continue;
        // A bone without a mark passes its vertices up, so an unmarked hand widens the box of a
        // marked forearm.
        const int owner = MarkedAncestor(model, jointNodes[joint], true);
        auto it = jointOfNode.find(owner);
        // The sign needs its own test: a joint name that matched no node can have left a negative
        // key in the map.
        if (owner < 0 || it == jointOfNode.end() || it->second >= bindPoses.size()) continue;
        // Uses the owner's bind pose, not the strongest joint's, because the collider will sit on
        // the owner and needs the box in its space.
        boxes[owner].Add(glm::vec3(bindPoses[it->second] * glm::vec4(vertices[v], 1.0f)));
    }
    return boxes;
}

void AddCollider(engine::GameObject& bone, const std::string& shape, const Box& box) {
    const glm::vec3 size = box.Size() * kShrink;
    engine::physics::Collider* collider = nullptr;
    if (shape == "sphere") {
        auto& sphere = bone.AddComponent<engine::physics::SphereCollider>();
        sphere.SetRadius(std::max({size.x, size.y, size.z}) * 0.5f);
        collider = &sphere;
    } else if (shape == "capsule") {
        auto& capsule = bone.AddComponent<engine::physics::CapsuleCollider>();
        // The capsule lies along the longest side and is as thick as the wider of the other two: a
        // shrunk size of (0.2, 0.5, 0.3) gives axis 1, radius 0.15 and height 0.5.
        int axis = 0;
        for (int i = 1; i < 3; ++i)
            if (size[i] > size[axis]) axis = i;
        float radius = 0.0f;
        for (int i = 0; i < 3; ++i)
            if (i != axis) radius = std::max(radius, size[i] * 0.5f);
        capsule.SetDirection(axis);
        capsule.SetRadius(radius);
        capsule.SetHeight(std::max(size[axis], radius * 2.0f));
        collider = &capsule;
    } else {
        auto& cube = bone.AddComponent<engine::physics::BoxCollider>();
        cube.SetSize(size);
        collider = &cube;
    }
    // Only the size was shrunk, so the collider stays in the middle of the fitted box.
    collider->SetCenter(box.Center());
    // Off because the body begins animated; Ragdoll::Toggle(false) turns the bones' colliders on.
    collider->SetEnabled(false);
}

// A short or missing list is allowed: limits of [-10] give -10 at index 0 and the fallback at
// index 1.
float Limit(const nlohmann::json& limits, size_t i, float fallback) {
    return limits.is_array() && i < limits.size() && limits[i].is_number() ? limits[i].get<float>()
                                                                           : fallback;
}

void AddJoint(engine::GameObject& bone, engine::GameObject& parent, const nlohmann::json& ragdoll,
              const Box& box) {
    // A kind other than "hinge" or "cone", the default "none" included, leaves the bone unjoined.
    const std::string kind = ragdoll.value("joint", "none");
    const nlohmann::json limits = ragdoll.value("limits", nlohmann::json::array());
    if (kind == "hinge") {
        // Knees, elbows and the spine bend about the bone's own sideways axis.
        auto& hinge = bone.AddComponent<engine::physics::HingeJoint>();
        hinge.SetAxis(glm::vec3(1.0f, 0.0f, 0.0f));
        hinge.SetLimits(Limit(limits, 0, -45.0f), Limit(limits, 1, 45.0f));
        hinge.SetConnectedBody(&parent);
    } else if (kind == "cone") {
        // [low, high, swing]: a cone is symmetric, so the wider of the two bend limits opens it
        // forwards and backwards and the swing limit sideways and for the twist.
        auto& cone = bone.AddComponent<engine::physics::ConeTwistJoint>();
        // From the bone's origin to the middle of its box, which for a limb runs along its length.
        // Without a box, or with one centred on the origin, there is no direction and the bone's y
        // axis serves.
        glm::vec3 along = engine::SafeNormalize(box.Empty() ? glm::vec3(0.0f) : box.Center());
        cone.SetTwistAxis(along == glm::vec3(0.0f) ? glm::vec3(0.0f, 1.0f, 0.0f) : along);
        // Limits of [-20, 70, 35] open the cone by 70 for the bend and by 35 for the other two
        // spans.
        const float bend = std::max(std::abs(Limit(limits, 0, 45.0f)), std::abs(Limit(limits, 1, 45.0f)));
        const float swing = std::abs(Limit(limits, 2, 30.0f));
        cone.SetSpans(bend, swing, swing);
        cone.SetConnectedBody(&parent);
    }
}

}  // namespace

RagdollBones BuildRagdollRig(engine::GameObject& root, const Model& model, const RagdollRigOptions& options) {
    const std::map<int, Box> boxes = FitBoxes(model);
    auto objectOf = [&](const std::string& name) -> engine::GameObject& {
        engine::Transform* t = engine::model::FindInTree(root.GetTransform(), name);
        if (!t)
            throw RagdollRigError(
                fmt::format("Ragdoll of '{}': no bone '{}' of model {}", root.Name(), name, model.origin));
        return t->GetGameObject();
    };

    // Masses in the model are shares, not weights, so they are summed before any body is made.
    // With a totalMass of 60, shares of 3, 2 and 1 become 30, 20 and 10.
    float shares = 0.0f;
    for (size_t n = 0; n < model.nodes.size(); ++n)
        if (Marked(model, static_cast<int>(n)))
            shares += model.nodes[n].extras["ragdoll"].value("mass", 1.0f);
    for (size_t n = 0; n < model.nodes.size(); ++n) {
        const int node = static_cast<int>(n);
        if (!Marked(model, node)) continue;
        const auto& ragdoll = model.nodes[n].extras["ragdoll"];
        engine::GameObject& bone = objectOf(model.nodes[n].name);
        auto& body = bone.AddComponent<engine::physics::Rigidbody>();
        // Kinematic until the ragdoll is thrown, or physics would pull the bones away from the
        // animated pose.
        body.SetKinematic(true);
        body.SetDrag(kLinearDrag, kAngularDrag);
        // A sum of zero would divide by zero; the bodies then keep the mass they were created
        // with.
        if (shares > 0.0f) body.SetMass(options.totalMass * ragdoll.value("mass", 1.0f) / shares);
        const auto box = boxes.find(node);
        // A marked bone that owns no vertices has no box: it gets a body and perhaps a joint, but
        // no collider.
        if (box != boxes.end()) AddCollider(bone, ragdoll.value("shape", "box"), box->second);
        // Unmarked bones in between are passed over. A marked bone with no marked ancestor, such
        // as the pelvis at the top, gets no joint.
        if (const int parent = MarkedAncestor(model, node, false); parent >= 0)
            AddJoint(bone, objectOf(model.nodes[static_cast<size_t>(parent)].name), ragdoll,
                     box != boxes.end() ? box->second : Box{});
    }

    RagdollBones bones;
    // All eleven roles must be named and found; one missing throws, so a returned set has no empty
    // bone.
    for (size_t i = 0; i < RagdollBones::kCount; ++i) {
        auto it = options.boneNodes.find(RagdollBones::kNames[i]);
        if (it == options.boneNodes.end())
            throw RagdollRigError(
                fmt::format("Ragdoll of '{}': no node named for {}", root.Name(), RagdollBones::kNames[i]));
        bones.Set(i, &objectOf(it->second).GetTransform());
    }
    return bones;
}

void RagdollRig::Awake() {
    if (model.empty()) {
        engine::Log::Warning("RagdollRig on '{}' names no model: no ragdoll is built",
                             GetGameObject().Name());
        return;
    }
    const auto loaded = engine::model::Model::Load(model);
    RagdollBones bones = BuildRagdollRig(GetGameObject(), *loaded, options);
    // The bones are handed over here, before Ragdoll::Start reads them. Without a Ragdoll on this
    // object the bodies, colliders and joints are built all the same.
    if (auto* ragdoll = GetComponent<Ragdoll>()) ragdoll->ragdollBones = bones;
}

void RagdollRig::Load(const nlohmann::json& fields, engine::LoadContext&) {
    engine::ReadField(fields, "model", model);
    engine::ReadField(fields, "totalMass", options.totalMass);
    // Roles given here are added to the options or replace those of the same name. A node that is
    // not a string makes the JSON library throw.
    if (auto it = fields.find("bones"); it != fields.end() && it->is_object())
        for (const auto& [role, node] : it->items()) options.boneNodes[role] = node.get<std::string>();
}

}  // namespace rumpus::gameplay::character
