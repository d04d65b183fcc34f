#include "engine/render/resource_id.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace engine::render {
namespace {

std::atomic<uint64_t> nextId{1};

// Caches of textures may outlive the list at exit; they find it gone and skip it (the GPU copies
// died with the renderer already). A trivially destructible flag survives static destruction.
constinit std::atomic<bool> listAlive{false};

struct ReleasedList {
    std::mutex mutex;
    std::vector<uint64_t> ids;
    ReleasedList() { listAlive = true; }
    ~ReleasedList() { listAlive = false; }
};

ReleasedList& Released() {
    static ReleasedList list;
    return list;
}

}  // namespace

GpuResource::GpuResource() : id_(nextId++) { Released(); }

// A copy is a different resource with its own GPU copy.
GpuResource::GpuResource(const GpuResource&) : id_(nextId++) {}

GpuResource& GpuResource::operator=(const GpuResource&) {
    Touch();
    return *this;
}

GpuResource::~GpuResource() {
    if (!listAlive) return;
    auto& list = Released();
    std::lock_guard lock(list.mutex);
    list.ids.push_back(id_);
}

std::vector<uint64_t> GpuResource::TakeReleased() {
    auto& list = Released();
    std::lock_guard lock(list.mutex);
    return std::exchange(list.ids, {});
}

}  // namespace engine::render
