// Running tweens must not allocate once they have started: counted through the global
// allocation functions, which this file replaces for the engine test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tween_test_support.h"

namespace {
std::atomic<long> allocations{0};
}

// Under AddressSanitizer the sanitizer owns the allocation functions (its nothrow and array
// forms would meet our free()): the count runs in the plain builds only.
#if defined(__SANITIZE_ADDRESS__)  // GCC
#define RUMPUS_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)  // clang
#define RUMPUS_COUNT_ALLOCATIONS 0
#else
#define RUMPUS_COUNT_ALLOCATIONS 1
#endif
#else
#define RUMPUS_COUNT_ALLOCATIONS 1
#endif

#if RUMPUS_COUNT_ALLOCATIONS
// GCC takes the replacement pair for a mismatch once it inlines them; they match by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace engine::tween {
namespace {

using testing::Probe;

TEST(TweenAllocation, RunningTweensAllocateNothingPerFrame) {
    if (!RUMPUS_COUNT_ALLOCATIONS)
        GTEST_SKIP() << "allocations are counted in the builds without AddressSanitizer";
    TweenManager m;
    std::vector<Probe> probes(40);
    int updates = 0;
    for (size_t i = 0; i < probes.size(); ++i) {
        auto t = probes[i].To(m, 1.0f, 0.25 + 0.01 * static_cast<double>(i)).OnUpdate([&] { ++updates; });
        t.SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Incremental);
        if (i % 3 == 0) t.SetEase(AnimationCurve::EaseInOut(0.0, 0.0, 1.0, 1.0));
    }
    glm::vec3 position{0.0f};
    m.To<glm::vec3>([&] { return position; }, [&](glm::vec3 v) { position = v; }, glm::vec3(1.0f), 0.5)
        .SetLoops(-1, LoopType::Yoyo);
    Probe a, b;
    int calls = 0;
    Sequence s = m.NewSequence();
    s.Append(a.To(m, 1.0f, 0.3)).Join(b.To(m, 2.0f, 0.2)).AppendInterval(0.1).AppendCallback([&] {
        ++calls;
    });
    s.SetLoops(-1, LoopType::Restart);
    m.DelayedCall(1000.0, [] {});

    for (int i = 0; i < 10; ++i) m.Advance(1.0 / 60.0, 1.0 / 60.0);  // every tween has started
    const long before = allocations.load();
    for (int i = 0; i < 300; ++i) m.Advance(1.0 / 60.0, 1.0 / 60.0);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(calls, 5);
    EXPECT_GT(updates, 300 * 40 - 1);
}

}  // namespace
}  // namespace engine::tween
