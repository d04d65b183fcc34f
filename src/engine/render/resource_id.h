#pragma once
// Meshes and textures live on the CPU; the renderer keeps their GPU copies, keyed by id and
// refreshed when the version moves. A resource that dies queues its id so the renderer can free
// the GPU copy on the main thread, while its context is current.
#include <cstdint>
#include <vector>

namespace engine::render {

class GpuResource {
  public:
    uint64_t ResourceId() const { return id_; }
    // Bumped by every change the GPU copy has to follow.
    uint64_t Version() const { return version_; }

    // Ids of resources destroyed since the last call (any thread may destroy; the renderer drains).
    static std::vector<uint64_t> TakeReleased();

  protected:
    GpuResource();
    GpuResource(const GpuResource& other);
    GpuResource& operator=(const GpuResource& other);
    ~GpuResource();
    void Touch() { ++version_; }

  private:
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine::render
