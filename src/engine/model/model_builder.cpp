/*
 * Turns a loaded model's node tree into game objects below a target and gives mesh nodes their
 * renderers. Two passes share a table of object pointers indexed by node number: BuildNode fills
 * it from the roots down, then AttachMesh reads it to turn joint numbers into transforms. A null
 * entry marks a node that the roots do not reach.
 */
#include "engine/model/model_builder.h"

#include "engine/core/engine.h"
#include "engine/core/template_loader.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine::model {
namespace {

void AttachMesh(GameObject& object, const Model& model, const ModelNode& node,
                const std::vector<GameObject*>& objects) {
    const ModelMesh& mesh = model.meshes[node.mesh];
    if (mesh.skin < 0) {
        object.AddOrGetComponent<render::MeshFilter>().sharedMesh = mesh.mesh;
        object.AddOrGetComponent<render::MeshRenderer>().SetSharedMaterials(mesh.materials);
        return;
    }
    auto& renderer = object.AddOrGetComponent<render::SkinnedMeshRenderer>();
    renderer.sharedMesh = mesh.mesh;
    renderer.SetSharedMaterials(mesh.materials);
    // The renderer may have existed before; without the clear, new bones would be appended after
    // the old ones. Bones keep the skin's joint order, and the first joint serves as root bone, so
    // a skin must list at least one.
    renderer.bones.clear();
    for (int joint : model.skins[mesh.skin].joints)
        renderer.bones.emplace_back(&objects[joint]->GetTransform());
    renderer.rootBone = renderer.bones.front();
}

void BuildNode(const Model& model, int index, Transform* parent, std::vector<GameObject*>& objects) {
    const ModelNode& node = model.nodes[index];
    World& world = Engine::Current().GetWorld();
    GameObject& object = world.CreateObject(node.name, parent->GetGameObject().GetScene(), parent);
    Transform& t = object.GetTransform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    // value() throws on JSON that is not an object, hence the type test first. An inactive node is
    // still recorded and its children are still built.
    if (node.extras.is_object() && node.extras.value("active", true) == false) object.SetActive(false);
    objects[index] = &object;
    for (int child : node.children) BuildNode(model, child, &t, objects);
}

}  // namespace

void BuildModel(GameObject& target, const Model& model) {
    std::vector<GameObject*> objects(model.nodes.size(), nullptr);
    if (model.roots.size() == 1) {
        int root = model.roots.front();
        // The target takes the place of the single root, so that node's own name, pose and active
        // flag are not applied here.
        objects[root] = &target;
        for (int child : model.nodes[root].children) BuildNode(model, child, &target.GetTransform(), objects);
    } else {
        for (int root : model.roots) BuildNode(model, root, &target.GetTransform(), objects);
    }
    // Renderers last: a skin may name joints anywhere in the tree.
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        int mesh = model.nodes[i].mesh;
        if (mesh < 0 || !objects[i]) continue;
        // All joints are tested before AttachMesh dereferences their table entries.
        if (int skin = model.meshes[mesh].skin; skin >= 0)
            for (int joint : model.skins[skin].joints)
                if (!objects[joint])
                    throw ModelError(model.origin + ": a skin names a joint outside the model's scene");
        AttachMesh(*objects[i], model, model.nodes[i], objects);
    }
}

// A node is tested before its children, so the first match hides later duplicates.
Transform* FindInTree(Transform& root, std::string_view name) {
    if (root.GetGameObject().Name() == name) return &root;
    for (Transform* child : root.Children())
        if (Transform* found = FindInTree(*child, name)) return found;
    return nullptr;
}

void RegisterModelHooks() {
    TemplateLoader::SetModelHook(
        [](GameObject& object, const std::string& path) { BuildModel(object, *Model::Load(path)); });
}

}  // namespace engine::model
