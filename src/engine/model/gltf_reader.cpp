// The one file that speaks to the glTF library: everything it reads is checked here and copied
// into our own model types. The files come from content, but a damaged or hostile one must end
// in a ModelError, never in a read outside its buffers.
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <map>

#include "engine/model/model.h"

namespace engine::model {
namespace {

// Turns one parsed glTF model into a Model through a single call to Read. The steps share the
// Model being filled and check the file's indices against what earlier steps stored in it. Joint
// data that the public types do not carry passes from ReadSkins to ReadMeshes in skinSlots_ and
// skinInverse_. A failed check leaves by exception through Fail, so a half-filled Model is not
// returned.
class Reader {
  public:
    Reader(const tinygltf::Model& gltf, const std::string& origin, const ModelLimits& limits)
        : gltf_(gltf), origin_(origin), limits_(limits) {}

    // The order matters: skins need the finished parent links, meshes need the joint slots that
    // ReadSkins makes, and clips take their bone names from the nodes, including the names made up
    // for unnamed ones.
    Model Read() {
        Model model;
        model.origin = origin_;
        ReadNodes(model);
        ReadSkins(model);
        ReadMeshes(model);
        ReadClips(model);
        return model;
    }

  private:
    // Being noreturn lets the checks stand as plain statements: code after a failed check is never
    // reached and may rely on the condition having held.
    [[noreturn]] void Fail(const std::string& cause) const { throw ModelError(origin_ + ": " + cause); }

    // Refuses NaN and infinity. For nodes and colours it runs after the file's doubles were
    // narrowed to float, so it judges the numbers the model will really hold.
    void CheckFinite(const float* values, size_t count, const std::string& what) const {
        for (size_t i = 0; i < count; ++i)
            if (!std::isfinite(values[i])) Fail(what + " holds a non-finite value");
    }

    // The bytes of one accessor, checked against its view and buffer; elements of `components`
    // values each, of the allowed component types.
    struct Span {
        // Points into the library's buffer rather than to a copy, so a Span must not outlive
        // gltf_.
        const uint8_t* data;
        // The count is in elements, the stride in bytes from the start of one element to the start
        // of the next.
        size_t count, stride;
        int componentType;
        bool normalized;
    };
    // Follows accessor to view to buffer, checking each index before it is used and the byte
    // ranges before a pointer is formed. Floats and Integers read through the result without
    // further bounds checks, so a check removed here is made up for nowhere else.
    Span Access(int index, int type, std::initializer_list<int> componentTypes,
                const std::string& what) const {
        if (index < 0 || static_cast<size_t>(index) >= gltf_.accessors.size())
            Fail(what + ": accessor " + std::to_string(index) + " does not exist");
        const auto& a = gltf_.accessors[index];
        if (a.type != type)
            Fail(what + ": accessor " + std::to_string(index) + " has the wrong element type");
        if (std::find(componentTypes.begin(), componentTypes.end(), a.componentType) == componentTypes.end())
            Fail(what + ": accessor " + std::to_string(index) + " has the wrong component type");
        // A sparse accessor patches its base data with a second set of values; reading just the
        // base would give wrong numbers, so it is refused.
        if (a.sparse.isSparse) Fail(what + ": sparse accessors are not supported");
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= gltf_.bufferViews.size())
            Fail(what + ": accessor " + std::to_string(index) + " has no buffer view");
        const auto& view = gltf_.bufferViews[a.bufferView];
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf_.buffers.size())
            Fail(what + ": a buffer view has no buffer");
        const auto& buffer = gltf_.buffers[view.buffer].data;
        int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        // The size lookups answer with a negative number for a type they do not know, which must
        // be caught before the casts below turn it into a huge unsigned size.
        if (componentSize <= 0 || components <= 0) Fail(what + ": unknown accessor layout");
        size_t element = static_cast<size_t>(componentSize) * static_cast<size_t>(components);
        // A byteStride of zero means tightly packed elements. Interleaved data sets it: a position
        // and a normal of 12 bytes each give a stride of 24 for an element of 12.
        size_t stride = view.byteStride ? view.byteStride : element;
        if (stride < element) Fail(what + ": buffer view stride is shorter than an element");
        // Checked in 64-bit steps that cannot wrap for counts and offsets a file can hold.
        const uint64_t viewEnd = static_cast<uint64_t>(view.byteOffset) + view.byteLength;
        if (viewEnd > buffer.size()) Fail(what + ": buffer view runs past its buffer");
        // The last element needs its own bytes but not a full stride. With offset 12, stride 24,
        // element 12 and 3 elements the need is 12 + 24 * 2 + 12 = 72, which exactly fits a view
        // of 72 bytes. The zero case is separate because count - 1 would wrap.
        uint64_t need = a.count == 0 ? 0
                                     : static_cast<uint64_t>(a.byteOffset) +
                                           stride * (static_cast<uint64_t>(a.count) - 1) + element;
        // The cap of 2^24 elements also rejects a count so large that the product above could have
        // wrapped to a small need.
        if (a.count > (1u << 24) || need > view.byteLength)
            Fail(what + ": accessor " + std::to_string(index) + " runs past its buffer");
        return {buffer.data() + view.byteOffset + a.byteOffset, a.count, stride, a.componentType,
                a.normalized};
    }

    // Returns the elements packed without gaps, n floats apiece, so callers index with i * n
    // whatever the stride in the file was. An accessor of another component type fails in Access,
    // and a non-finite value fails here.
    std::vector<float> Floats(int index, int type, const std::string& what) const {
        Span s = Access(index, type, {TINYGLTF_COMPONENT_TYPE_FLOAT}, what);
        size_t n = static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type)));
        std::vector<float> out(s.count * n);
        // Copies element by element because of the stride, and with memcpy because the file's
        // offsets need not be aligned for a float.
        for (size_t i = 0; i < s.count; ++i)
            std::memcpy(&out[i * n], s.data + i * s.stride, n * sizeof(float));
        CheckFinite(out.data(), out.size(), what);
        return out;
    }

    // Widens 8, 16 and 32 bit unsigned values to uint32_t, packed like the result of Floats.
    // Values come back raw: scaling of normalized weights is left to ReadWeights, and range checks
    // to the callers that know the range.
    std::vector<uint32_t> Integers(int index, int type, const std::string& what) const {
        Span s = Access(index, type,
                        {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                         TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                        what);
        size_t n = static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type)));
        std::vector<uint32_t> out(s.count * n);
        for (size_t i = 0; i < s.count; ++i)
            for (size_t c = 0; c < n; ++c) {
                const uint8_t* p = s.data + i * s.stride;
                switch (s.componentType) {
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                        out[i * n + c] = p[c];
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        uint16_t v;
                        std::memcpy(&v, p + c * 2, 2);
                        out[i * n + c] = v;
                        break;
                    }
                    // Access has admitted three component types, so what arrives here is the 32
                    // bit one.
                    default:
                        std::memcpy(&out[i * n + c], p + c * 4, 4);
                        break;
                }
            }
        return out;
    }

    // Converts extras recursively. The depth of the recursion is bounded because CheckContainer
    // has already limited the nesting of the JSON these values come from.
    static nlohmann::json ToJson(const tinygltf::Value& v) {
        if (v.IsBool()) return v.Get<bool>();
        // Must come before IsNumber, which accepts integers too: a 3 in the file stays the integer
        // 3 instead of becoming 3.0.
        if (v.IsInt()) return v.Get<int>();
        if (v.IsNumber()) return v.GetNumberAsDouble();
        if (v.IsString()) return v.Get<std::string>();
        if (v.IsArray()) {
            // Created explicitly as an array, since a default json value is null and an empty
            // array in the file would otherwise turn into null. The object case below does the
            // same.
            nlohmann::json out = nlohmann::json::array();
            for (size_t i = 0; i < v.ArrayLen(); ++i) out.push_back(ToJson(v.Get(static_cast<int>(i))));
            return out;
        }
        if (v.IsObject()) {
            nlohmann::json out = nlohmann::json::object();
            for (const auto& key : v.Keys()) out[key] = ToJson(v.Get(key));
            return out;
        }
        // Reached by null and by kinds that JSON text has no form for.
        return nullptr;
    }

    // Fills model.nodes index for index with the file's nodes, so node indices elsewhere in the
    // file can be used on it unchanged. Parent links are derived from the child lists and then
    // checked to form trees, which Depth relies on.
    void ReadNodes(Model& model) {
        const size_t n = gltf_.nodes.size();
        // Sized in full before the loop, because a node writes the parent of children that may
        // come later, and the reference held to the current node must stay valid meanwhile.
        model.nodes.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const auto& g = gltf_.nodes[i];
            ModelNode& node = model.nodes[i];
            // An unnamed node at index 3 becomes "Node3". Names are not made unique, so a lookup
            // by name finds the first match.
            node.name = g.name.empty() ? "Node" + std::to_string(i) : g.name;
            std::string what = "node '" + node.name + "'";
            // A node gives either a matrix or separate parts. The matrix is split into position,
            // rotation and scale, the parts a ModelNode holds; skew and perspective have no place
            // there and are dropped.
            if (g.matrix.size() == 16) {
                glm::dmat4 m = glm::make_mat4(g.matrix.data());
                glm::vec3 skew;
                glm::vec4 perspective;
                glm::mat4 single(m);
                // Checked before decompose, so that its arithmetic starts from finite numbers; the
                // parts it yields are checked again below.
                CheckFinite(glm::value_ptr(single), 16, what);
                glm::decompose(single, node.scale, node.rotation, node.position, skew, perspective);
            } else {
                if (g.translation.size() == 3)
                    node.position = glm::vec3(g.translation[0], g.translation[1], g.translation[2]);
                // The file stores a quaternion as x, y, z, w while the glm constructor takes w
                // first, hence index 3 in front.
                if (g.rotation.size() == 4)
                    node.rotation =
                        glm::quat(static_cast<float>(g.rotation[3]), static_cast<float>(g.rotation[0]),
                                  static_cast<float>(g.rotation[1]), static_cast<float>(g.rotation[2]));
                if (g.scale.size() == 3) node.scale = glm::vec3(g.scale[0], g.scale[1], g.scale[2]);
            }
            CheckFinite(glm::value_ptr(node.position), 3, what);
            CheckFinite(&node.rotation.x, 4, what);
            CheckFinite(glm::value_ptr(node.scale), 3, what);
            // A quaternion of almost no length holds no rotation to normalise, so it is an error
            // rather than a guess.
            if (glm::length(node.rotation) < 1e-6f) Fail(what + " has a zero rotation");
            node.rotation = glm::normalize(node.rotation);
            // Keeps the promise of ModelNode::extras to be an object or null, so its users need
            // not handle bare numbers, strings or arrays.
            if (!g.extras.IsObject() && g.extras.Type() != tinygltf::NULL_TYPE)
                Fail(what + ": extras must be an object");
            node.extras = ToJson(g.extras);
            for (int child : g.children) {
                if (child < 0 || static_cast<size_t>(child) >= n || child == static_cast<int>(i))
                    Fail(what + " has a child that does not exist");
                // The parent is still -1 until some node claims the child, so a second claim shows
                // here, also when one node lists the same child twice.
                if (model.nodes[child].parent >= 0)
                    Fail(what + ": node " + std::to_string(child) + " has two parents");
                model.nodes[child].parent = static_cast<int>(i);
                node.children.push_back(child);
            }
        }
        // A cycle leaves nodes that never reach a root.
        for (size_t i = 0; i < n; ++i) {
            int at = static_cast<int>(i);
            // A path without a cycle visits at most n nodes and ends at -1. With two nodes that
            // are each other's parent the walk does not end, and steps reaches 3 > 2 reports it.
            // This must pass before Depth is called, which has no such limit.
            for (size_t steps = 0; at >= 0; ++steps) {
                if (steps > n) Fail("the node tree has a cycle");
                at = model.nodes[at].parent;
            }
        }
        // Without a default scene the first one is taken; a file with no scenes at all gets each
        // parentless node as a root, below.
        int sceneIndex = gltf_.defaultScene >= 0 ? gltf_.defaultScene : 0;
        if (!gltf_.scenes.empty()) {
            if (static_cast<size_t>(sceneIndex) >= gltf_.scenes.size())
                Fail("the default scene does not exist");
            for (int root : gltf_.scenes[sceneIndex].nodes) {
                // Scenes may list just parentless nodes. A node outside the chosen scene stays in
                // model.nodes but is not reached from model.roots.
                if (root < 0 || static_cast<size_t>(root) >= n || model.nodes[root].parent >= 0)
                    Fail("a scene root is not a root node");
                model.roots.push_back(root);
            }
        } else {
            for (size_t i = 0; i < n; ++i)
                if (model.nodes[i].parent < 0) model.roots.push_back(static_cast<int>(i));
        }
    }

    // Counts the ancestors of a node in the whole tree, joints or not; a root has depth 0. It ends
    // because ReadNodes has refused cycles.
    int Depth(const Model& model, int node) const {
        int depth = 0;
        for (int at = model.nodes[node].parent; at >= 0; at = model.nodes[at].parent) ++depth;
        return depth;
    }

    // Reorders the joints of each skin parents-first and records how to translate the file's joint
    // numbers. The joint list, the inverse binds and the slots must all follow the same order, or
    // vertices would be moved by the wrong joint.
    void ReadSkins(Model& model) {
        for (size_t s = 0; s < gltf_.skins.size(); ++s) {
            const auto& g = gltf_.skins[s];
            std::string what = "skin " + std::to_string(s);
            if (g.joints.empty()) Fail(what + " has no joints");
            if (g.joints.size() > limits_.maxJoints)
                Fail(what + " has " + std::to_string(g.joints.size()) + " joints; at most " +
                     std::to_string(limits_.maxJoints) + " can be drawn");
            for (int j : g.joints)
                if (j < 0 || static_cast<size_t>(j) >= model.nodes.size())
                    Fail(what + " names a joint node that does not exist");
            // Identity matrices stand in when the skin gives no inverse binds, which glTF defines
            // as the default.
            std::vector<glm::mat4> inverse(g.joints.size(), glm::mat4(1.0f));
            if (g.inverseBindMatrices >= 0) {
                auto values = Floats(g.inverseBindMatrices, TINYGLTF_TYPE_MAT4, what + " inverse binds");
                // More matrices than joints are tolerated and the surplus is ignored; fewer would
                // read past the end of the values.
                if (values.size() < g.joints.size() * 16) Fail(what + " has fewer inverse binds than joints");
                for (size_t j = 0; j < g.joints.size(); ++j) inverse[j] = glm::make_mat4(&values[j * 16]);
            }
            // Parents first, so that a pass in joint order sees every parent's pose before its children.
            std::vector<size_t> order(g.joints.size());
            for (size_t j = 0; j < order.size(); ++j) order[j] = j;
            // An ancestor is always less deep than its descendants, so sorting by depth is enough.
            // Being stable, the sort keeps joints of equal depth in file order.
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return Depth(model, g.joints[a]) < Depth(model, g.joints[b]);
            });
            ModelSkin skin;
            std::vector<uint32_t> slot(g.joints.size());
            std::vector<glm::mat4> sortedInverse;
            // For file joints [5, 2] where node 2 is the parent of node 5, order is [1, 0],
            // skin.joints becomes [2, 5] and slot becomes [1, 0]: a vertex that names file joint
            // 0, node 5, is sent to slot 1.
            for (size_t k = 0; k < order.size(); ++k) {
                skin.joints.push_back(g.joints[order[k]]);
                sortedInverse.push_back(inverse[order[k]]);
                slot[order[k]] = static_cast<uint32_t>(k);
            }
            model.skins.push_back(std::move(skin));
            skinSlots_.push_back(std::move(slot));
            skinInverse_.push_back(std::move(sortedInverse));
        }
    }

    // Makes one ModelMesh per node that has a mesh, not per mesh in the file: a mesh used by two
    // nodes is built twice, since the skin belongs to the node. All primitives share one vertex
    // list and become submeshes by index.
    void ReadMeshes(Model& model) {
        // Lives for the whole pass, so primitives that name the same material share one object,
        // across meshes too.
        std::map<int, std::shared_ptr<render::Material>> materials;
        for (size_t i = 0; i < model.nodes.size(); ++i) {
            const auto& g = gltf_.nodes[i];
            if (g.mesh < 0) continue;
            if (static_cast<size_t>(g.mesh) >= gltf_.meshes.size())
                Fail("node '" + model.nodes[i].name + "' names a mesh that does not exist");
            if (g.skin >= 0 && static_cast<size_t>(g.skin) >= model.skins.size())
                Fail("node '" + model.nodes[i].name + "' names a skin that does not exist");
            const auto& gm = gltf_.meshes[g.mesh];
            ModelMesh out;
            out.name = gm.name.empty() ? model.nodes[i].name : gm.name;
            out.skin = g.skin;
            out.mesh = std::make_shared<render::Mesh>(out.name);
            std::vector<glm::vec3> positions, normals;
            std::vector<render::BoneWeight> weights;
            std::string what = "mesh '" + out.name + "'";
            for (size_t p = 0; p < gm.primitives.size(); ++p) {
                const auto& prim = gm.primitives[p];
                // A mode of -1 means none was set and counts as a triangle list.
                if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES)
                    Fail(what + " has a primitive that is not a triangle list");
                auto attribute = [&](const char* name) {
                    auto it = prim.attributes.find(name);
                    return it == prim.attributes.end() ? -1 : it->second;
                };
                if (attribute("POSITION") < 0) Fail(what + " has a primitive without positions");
                auto pos = Floats(attribute("POSITION"), TINYGLTF_TYPE_VEC3, what + " positions");
                // Vertices of earlier primitives come first; base is where this primitive's own
                // begin.
                size_t base = positions.size(), count = pos.size() / 3;
                for (size_t v = 0; v < count; ++v)
                    positions.emplace_back(pos[v * 3], pos[v * 3 + 1], pos[v * 3 + 2]);
                if (attribute("NORMAL") >= 0) {
                    auto nor = Floats(attribute("NORMAL"), TINYGLTF_TYPE_VEC3, what + " normals");
                    if (nor.size() != pos.size())
                        Fail(what + " has a different number of normals and positions");
                    for (size_t v = 0; v < count; ++v)
                        normals.emplace_back(nor[v * 3], nor[v * 3 + 1], nor[v * 3 + 2]);
                } else {
                    // The positions have already grown, so this adds exactly one upward normal per
                    // new vertex and keeps both lists the same length.
                    normals.resize(positions.size(), glm::vec3(0, 1, 0));
                }
                if (g.skin >= 0)
                    ReadWeights(prim, attribute("JOINTS_0"), attribute("WEIGHTS_0"), g.skin, count, what,
                                weights);
                std::vector<uint32_t> indices;
                if (prim.indices >= 0) {
                    indices = Integers(prim.indices, TINYGLTF_TYPE_SCALAR, what + " indices");
                } else {
                    // A primitive without indices uses its vertices in order, three to a triangle.
                    for (size_t v = 0; v < count; ++v) indices.push_back(static_cast<uint32_t>(v));
                }
                if (indices.size() % 3) Fail(what + " has an index count that is not a multiple of three");
                for (auto& index : indices) {
                    // Compared with this primitive's own count before the shift, so an index
                    // cannot reach into a neighbour's vertices. If the first primitive has 4
                    // vertices, index 0 of the second becomes 4.
                    if (index >= count) Fail(what + " has an index past its vertices");
                    index += static_cast<uint32_t>(base);
                }
                out.mesh->SetTriangles(std::move(indices), p);
                out.materials.push_back(MaterialFor(prim.material, materials));
            }
            out.mesh->SetVertices(std::move(positions));
            out.mesh->SetNormals(std::move(normals));
            if (g.skin >= 0) {
                for (int joint : model.skins[g.skin].joints)
                    out.jointNames.push_back(model.nodes[joint].name);
                out.mesh->SetBoneWeights(std::move(weights));
                // These are already in slot order, matching jointNames and the bone indices
                // written by ReadWeights.
                out.mesh->SetBindPoses(skinInverse_[g.skin]);
            }
            out.mesh->RecalculateBounds();
            model.nodes[i].mesh = static_cast<int>(model.meshes.size());
            model.meshes.push_back(std::move(out));
        }
    }

    // Appends one BoneWeight per vertex of a primitive to the list shared by the mesh, so it must
    // run once for each primitive of a skinned mesh to stay in step with the positions.
    void ReadWeights(const tinygltf::Primitive&, int joints, int weights, int skin, size_t count,
                     const std::string& what, std::vector<render::BoneWeight>& out) {
        if (joints < 0 || weights < 0) Fail(what + " is skinned but lacks joints or weights");
        auto j = Integers(joints, TINYGLTF_TYPE_VEC4, what + " joints");
        // Opened first to learn the component type, which decides whether the weights are read as
        // floats or as scaled integers.
        Span ws = Access(weights, TINYGLTF_TYPE_VEC4,
                         {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                          TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                         what + " weights");
        std::vector<float> w;
        if (ws.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
            w = Floats(weights, TINYGLTF_TYPE_VEC4, what + " weights");
        } else {
            // Integer weights stand for fractions of the largest value of their type: a byte of
            // 255 gives 1.0 and 51 gives 0.2.
            float scale = ws.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ? 255.0f : 65535.0f;
            for (uint32_t v : Integers(weights, TINYGLTF_TYPE_VEC4, what + " weights"))
                w.push_back(static_cast<float>(v) / scale);
        }
        if (j.size() != count * 4 || w.size() != count * 4)
            Fail(what + " has a different number of joints, weights and positions");
        const auto& slot = skinSlots_[skin];
        for (size_t v = 0; v < count; ++v) {
            render::BoneWeight bw;
            for (int k = 0; k < 4; ++k) {
                uint32_t joint = j[v * 4 + k];
                // Checked before the lookup, because the joint number comes straight from the
                // vertex data.
                if (joint >= slot.size())
                    Fail(what + " has a joint past the skin (" + std::to_string(joint) + ")");
                // Translates the file's joint number to the parents-first slot. It fits a byte
                // under the default limit of 64 joints; a maxJoints above 256 would cut it off.
                bw.indices[k] = static_cast<uint8_t>(slot[joint]);
                bw.weights[k] = w[v * 4 + k];
            }
            out.push_back(bw);
        }
    }

    // The cache key is the file's material index. A negative index means no material and gives a
    // white one named "Default", shared in the same way.
    std::shared_ptr<render::Material> MaterialFor(
        int index, std::map<int, std::shared_ptr<render::Material>>& cache) const {
        if (auto it = cache.find(index); it != cache.end()) return it->second;
        glm::vec4 color(1.0f);
        std::string name = "Default";
        if (index >= 0) {
            if (static_cast<size_t>(index) >= gltf_.materials.size())
                Fail("a primitive names a material that does not exist");
            const auto& m = gltf_.materials[index];
            const auto& factor = m.pbrMetallicRoughness.baseColorFactor;
            if (factor.size() == 4) color = glm::vec4(factor[0], factor[1], factor[2], factor[3]);
            CheckFinite(glm::value_ptr(color), 4, "material '" + m.name + "'");
            name = m.name;
        }
        return cache[index] = render::Material::Lit(color, name);
    }

    // Text other than the two names tested, including none, means linear, the default in glTF.
    static anim::Interpolation InterpolationOf(const std::string& text) {
        if (text == "STEP") return anim::Interpolation::Step;
        if (text == "CUBICSPLINE") return anim::Interpolation::CubicSpline;
        return anim::Interpolation::Linear;
    }

    // N is the number of floats in a value: 4 selects rotations, 3 positions and scales. Key times
    // must be non-negative and must not decrease; equal neighbours pass.
    template <typename T, int N>
    void FillTrack(anim::Track<T>& track, const tinygltf::AnimationSampler& sampler,
                   const std::string& what) const {
        track.interpolation = InterpolationOf(sampler.interpolation);
        track.times = Floats(sampler.input, TINYGLTF_TYPE_SCALAR, what + " times");
        if (track.times.empty()) Fail(what + " has no keys");
        for (size_t k = 1; k < track.times.size(); ++k)
            if (track.times[k] < track.times[k - 1]) Fail(what + " has key times out of order");
        if (track.times.front() < 0.0f) Fail(what + " has a negative key time");
        auto values =
            Floats(sampler.output, N == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, what + " values");
        // A cubic spline stores three entries per key: in-tangent, value, out-tangent. Two
        // rotation keys thus need 2 * 3 * 4 = 24 floats, and entries 1 and 4 are the values, which
        // is what k % 3 == 1 picks below.
        size_t perKey = track.interpolation == anim::Interpolation::CubicSpline ? 3 : 1;
        if (values.size() != track.times.size() * perKey * N)
            Fail(what + " has a different number of keys and values");
        for (size_t k = 0; k < values.size() / N; ++k) {
            const float* v = &values[k * N];
            if constexpr (N == 4) {
                glm::quat q(v[3], v[0], v[1], v[2]);
                // Tangents may be zero; only key values must be rotations.
                bool value = perKey == 1 || k % 3 == 1;
                if (value) {
                    if (glm::length(q) < 1e-6f) Fail(what + " has a zero rotation");
                    q = glm::normalize(q);
                }
                track.values.push_back(q);
            } else {
                track.values.emplace_back(v[0], v[1], v[2]);
            }
        }
    }

    // Groups the channels of an animation by target node, so that position, rotation and scale of
    // a node end up in one BoneTracks entry that carries the node's name.
    void ReadClips(Model& model) {
        for (size_t a = 0; a < gltf_.animations.size(); ++a) {
            const auto& g = gltf_.animations[a];
            auto clip = std::make_shared<anim::AnimationClip>();
            clip->name = g.name.empty() ? "Clip" + std::to_string(a) : g.name;
            std::string what = "clip '" + clip->name + "'";
            std::map<int, size_t> byNode;
            for (const auto& channel : g.channels) {
                if (channel.target_node < 0 || static_cast<size_t>(channel.target_node) >= model.nodes.size())
                    Fail(what + " animates a node that does not exist");
                if (channel.sampler < 0 || static_cast<size_t>(channel.sampler) >= g.samplers.size())
                    Fail(what + " has a channel without a sampler");
                // Morph target weights have no track here. Skipping them before the entry is made
                // avoids a bone without tracks.
                if (channel.target_path == "weights") continue;
                // The size before the push is the new entry's index; a node seen before keeps its
                // old one. Channels for nodes 4, 7 and 4 fill entries 0, 1 and 0.
                auto [it, added] = byNode.try_emplace(channel.target_node, clip->bones.size());
                if (added) clip->bones.push_back({model.nodes[channel.target_node].name, {}, {}, {}});
                anim::BoneTracks& tracks = clip->bones[it->second];
                const auto& sampler = g.samplers[channel.sampler];
                std::string track = what + " " + channel.target_path + " of '" + tracks.bone + "'";
                if (channel.target_path == "translation")
                    FillTrack<glm::vec3, 3>(tracks.position, sampler, track);
                else if (channel.target_path == "rotation")
                    FillTrack<glm::quat, 4>(tracks.rotation, sampler, track);
                else if (channel.target_path == "scale")
                    FillTrack<glm::vec3, 3>(tracks.scale, sampler, track);
                else
                    Fail(what + " animates an unknown property '" + channel.target_path + "'");
            }
            ReadClipExtras(*clip, ToJson(g.extras), what);
            // Called once tracks, events and curves are all in place; afterwards the model holds
            // the clip as const.
            clip->Finish();
            model.clips.push_back(std::move(clip));
        }
    }

    // Takes the loop flag, events and curves from the clip's extras. All are optional, but one
    // that is present in the wrong shape is an error.
    void ReadClipExtras(anim::AnimationClip& clip, const nlohmann::json& extras,
                        const std::string& what) const {
        if (!extras.is_object()) return;
        // The json accessors throw on a missing key or wrong type, and the catch turns that into a
        // ModelError. Errors raised by Fail inside the block are not json exceptions and pass
        // through unchanged.
        try {
            clip.loop = extras.value("loop", false);
            if (auto it = extras.find("events"); it != extras.end())
                for (const auto& e : *it) {
                    float time = e.at("time").get<float>();
                    if (!std::isfinite(time)) Fail(what + " has an event at a non-finite time");
                    clip.events.push_back({e.at("name").get<std::string>(), time});
                }
            if (auto it = extras.find("curves"); it != extras.end())
                for (const auto& [name, c] : it->items()) {
                    anim::FloatCurve curve{name, {}};
                    curve.keys.times = c.at("times").get<std::vector<float>>();
                    curve.keys.values = c.at("values").get<std::vector<float>>();
                    // Sizes are compared first, so that times and values pair up one to one.
                    if (curve.keys.times.empty() || curve.keys.times.size() != curve.keys.values.size())
                        Fail(what + " has curve '" + name + "' with unmatched keys");
                    CheckFinite(curve.keys.times.data(), curve.keys.times.size(),
                                what + " curve '" + name + "'");
                    CheckFinite(curve.keys.values.data(), curve.keys.values.size(),
                                what + " curve '" + name + "'");
                    if (!std::is_sorted(curve.keys.times.begin(), curve.keys.times.end()))
                        Fail(what + " has curve keys out of order");
                    clip.curves.push_back(std::move(curve));
                }
        } catch (const nlohmann::json::exception& e) {
            Fail(what + " has unreadable events or curves: " + e.what());
        }
    }

    // Borrowed, not copied: the three arguments must outlive the Reader, which holds in Parse,
    // where it lasts for one expression.
    const tinygltf::Model& gltf_;
    const std::string& origin_;
    const ModelLimits& limits_;
    std::vector<std::vector<uint32_t>> skinSlots_;  // file joint index -> parents-first slot
    // Per skin, the inverse binds in the same parents-first order as ModelSkin::joints.
    std::vector<std::vector<glm::mat4>> skinInverse_;
};

// The caller must have checked that four bytes exist at this offset; memcpy allows any alignment.
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// Checks the container and the nesting of its JSON before the library parses it (its parser and
// our conversion recurse per level).
void CheckContainer(std::span<const uint8_t> bytes, const std::string& origin, const ModelLimits& limits) {
    if (bytes.size() > limits.maxBytes)
        throw ModelError(origin + ": the file is larger than " + std::to_string(limits.maxBytes) + " bytes");
    // Twenty bytes cover the 12-byte file header and the 8-byte header of the first chunk, so the
    // fixed reads up to offset 19 stay inside and size - 20 below cannot wrap.
    if (bytes.size() < 20 || std::memcmp(bytes.data(), "glTF", 4) != 0 || ReadU32(bytes, 4) != 2)
        throw ModelError(origin + ": not a binary glTF 2.0 file");
    uint32_t jsonLength = ReadU32(bytes, 12);
    if (ReadU32(bytes, 16) != 0x4E4F534Au || jsonLength > bytes.size() - 20)
        throw ModelError(origin + ": the JSON chunk is missing or runs past the file");
    // Brackets inside strings do not nest, so the scan tracks quotes and skips the character after
    // a backslash. The text {"a[":[1]} reaches depth 2, not 3. Whether brackets match is left to
    // the parser.
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 20; i < 20 + jsonLength; ++i) {
        char c = static_cast<char>(bytes[i]);
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Exactly maxJsonDepth open levels pass; the next one fails.
            if (++depth > limits.maxJsonDepth)
                throw ModelError(origin + ": the JSON nests deeper than " +
                                 std::to_string(limits.maxJsonDepth) + " levels");
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

// Models are self-contained: no external buffers or images are read.
bool NoFile(const std::string&, void*) { return false; }
// Leaves paths as they are, with no expansion of variables or home folders.
std::string SamePath(const std::string& path, void*) { return path; }
// The text put in err becomes part of the ModelError that Parse throws when the load fails.
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "external file '" + path + "' refused; models must be self-contained";
    return false;
}
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }
bool NoImage(tinygltf::Image*, const int, std::string* err, std::string*, int, int, const unsigned char*, int,
             void*) {
    // Refuses an image that the library hands over for decoding.
    if (err) *err += "images are not supported in models";
    return false;
}

}  // namespace

// Runs the size and nesting checks first, then the library, then Reader. The Model holds copies,
// so neither the bytes nor the library's model need to live on after the call.
Model Model::Parse(std::span<const uint8_t> bytes, const std::string& origin, const ModelLimits& limits) {
    CheckContainer(bytes, origin, limits);
    tinygltf::TinyGLTF loader;
    // Replaces the library's own disk access and must be set before loading.
    loader.SetFsCallbacks({&NoFile, &SamePath, &NoRead, &NoWrite, nullptr});
    loader.SetImageLoader(&NoImage, nullptr);
    tinygltf::Model gltf;
    std::string err, warn;
    if (!loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(),
                                     static_cast<unsigned int>(bytes.size()), "")) {
        // The library ends its messages with a line break, which would otherwise stay inside the
        // exception text.
        if (!err.empty() && err.back() == '\n') err.pop_back();
        throw ModelError(origin + ": " + (err.empty() ? std::string("unreadable glTF") : err));
    }
    return Reader(gltf, origin, limits).Read();
}

}  // namespace engine::model
