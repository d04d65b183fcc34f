#include "engine/render/resource_id.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace engine::render {
namespace {

std::atomic<uint64_t> nextId{1};

struct ReleasedList {
    std::mutex mutex;
    std::vector<uint64_t> ids;
};

ReleasedList& Released() {
    static ReleasedList list;
    return list;
}

}  // namespace

GpuResource::GpuResource() : id_(nextId++) {}

// A copy is a different resource with its own GPU copy.
GpuResource::GpuResource(const GpuResource&) : id_(nextId++) {}

GpuResource& GpuResource::operator=(const GpuResource&) {
    Touch();
    return *this;
}

GpuResource::~GpuResource() {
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
