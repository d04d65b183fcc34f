/*
 * Keeps one GPU copy per mesh or texture, keyed by resource id and stamped with the version it was
 * built from. Get compares versions and uploads again only when they differ, so an unchanged
 * resource costs one map lookup. Collect drops entries whose resources have been released. All of
 * it needs a current GL context.
 */
#include "engine/render/gl/gpu_cache.h"

#include <cstddef>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::render {
namespace {

// One interleaved record per vertex. The attribute offsets in Upload come from this struct, and
// the locations 0 to 5 set there must match the shaders' inputs.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
    glm::u8vec4 boneIndices;
    glm::vec4 boneWeights;
};

void Upload(const Mesh& mesh, GpuMesh& gpu) {
    // Runs before the optional streams are indexed by vertex and before any GL call.
    mesh.Validate();
    size_t n = mesh.VertexCount();
    std::vector<Vertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        Vertex& v = vertices[i];
        v.position = mesh.Vertices()[i];
        v.normal = mesh.Normals().empty() ? glm::vec3(0, 1, 0) : mesh.Normals()[i];
        v.uv = mesh.UVs().empty() ? glm::vec2(0) : mesh.UVs()[i];
        v.color = mesh.Colors().empty() ? glm::vec4(1) : mesh.Colors()[i];
        BoneWeight w = mesh.BoneWeights().empty() ? BoneWeight{} : mesh.BoneWeights()[i];
        v.boneIndices = w.indices;
        v.boneWeights = w.weights;
    }
    std::vector<uint32_t> indices;
    gpu.submeshes.clear();
    for (size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& tris = mesh.Triangles(s);
        // The offset is in bytes, as indexed draws expect. Submeshes of 6 and 3 indices become {6,
        // 0} and {3, 24}.
        gpu.submeshes.push_back({static_cast<GLsizei>(tris.size()), indices.size() * sizeof(uint32_t)});
        indices.insert(indices.end(), tris.begin(), tris.end());
    }

    if (!gpu.vao) {
        gpu.vao = GlVertexArray(GenVertexArray());
        gpu.vertices = GlBuffer(GenBuffer());
        gpu.indices = GlBuffer(GenBuffer());
    }
    glBindVertexArray(gpu.vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The element buffer binding is stored in the bound vertex array, so this must come after
    // glBindVertexArray and before it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    auto attribute = [](GLuint index, GLint size, GLenum type, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    attribute(1, 3, GL_FLOAT, offsetof(Vertex, normal));
    attribute(2, 2, GL_FLOAT, offsetof(Vertex, uv));
    attribute(3, 4, GL_FLOAT, offsetof(Vertex, color));
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, sizeof(Vertex),
                           reinterpret_cast<const void*>(offsetof(Vertex, boneIndices)));
    attribute(5, 4, GL_FLOAT, offsetof(Vertex, boneWeights));
    glBindVertexArray(0);
    // Stamped last, so if Validate throws, the entry stays stale and the next Get tries again.
    gpu.version = mesh.Version();
}

}  // namespace

const GpuMesh& GpuCache::Get(const Mesh& mesh) {
    // A new entry starts at version 0, which differs from any nonzero mesh version and so triggers
    // the first upload. The returned reference survives later insertions but not the entry's
    // removal in Collect.
    GpuMesh& gpu = meshes_[mesh.ResourceId()];
    if (gpu.version != mesh.Version()) Upload(mesh, gpu);
    return gpu;
}

GLuint GpuCache::Get(const Texture& texture) {
    GpuTexture& gpu = textures_[texture.ResourceId()];
    if (gpu.version == texture.Version()) return gpu.texture.Get();
    if (!gpu.texture) gpu.texture = GlTexture(GenTexture());
    // Replaces the 2D texture bound to the active unit, but only when an upload is needed; a hit
    // leaves bindings alone.
    glBindTexture(GL_TEXTURE_2D, gpu.texture.Get());
    const Image& image = texture.GetImage();
    // Images keep row 0 at the top; GL's first row is the bottom (v = 0), so UV v = 0 is the bottom.
    Image flipped = image;
    flipped.FlipVertically();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.pixels.data());
    bool linear = texture.Filter() == TextureFilter::Linear;
    // No mipmaps are uploaded, and GL's default minifying filter needs them, so the filter must be
    // set for the texture to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.version = texture.Version();
    return gpu.texture.Get();
}

void GpuCache::Collect() {
    for (uint64_t id : GpuResource::TakeReleased()) {
        // An id does not say which kind it was, so both maps are tried; erasing an absent key does
        // nothing.
        meshes_.erase(id);
        textures_.erase(id);
    }
}

}  // namespace engine::render
