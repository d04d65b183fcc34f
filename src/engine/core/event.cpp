/*
 * Hands out listener ids from one atomic counter, starting at 1.
 */
#include "engine/core/event.h"

#include <atomic>

namespace engine {

uint64_t NextListenerId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace engine
