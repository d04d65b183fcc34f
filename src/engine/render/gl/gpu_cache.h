#pragma once
// GPU copies of meshes and textures, made on first use and refreshed when the CPU side changes.
// Lives inside the GL renderer, so every GL name is freed while the context is current.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_handle.h"

namespace engine::render {

class Mesh;
class Texture;

struct GpuMesh {
    struct Range {
        GLsizei count;
        size_t byteOffset;
    };
    GlVertexArray vao;
    GlBuffer vertices;
    GlBuffer indices;
    std::vector<Range> submeshes;
    uint64_t version = 0;
};

struct GpuTexture {
    GlTexture texture;
    uint64_t version = 0;
};

class GpuCache {
  public:
    const GpuMesh& Get(const Mesh& mesh);
    GLuint Get(const Texture& texture);
    // Frees the copies of resources that died since the last call.
    void Collect();
    size_t MeshCount() const { return meshes_.size(); }
    size_t TextureCount() const { return textures_.size(); }

  private:
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
};

}  // namespace engine::render
