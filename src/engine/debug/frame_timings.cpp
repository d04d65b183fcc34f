/*
 * Keeps frame times in three parallel ring buffers that share one write index, and averages over
 * their filled part.
 */
#include "engine/debug/frame_timings.h"

#include <numeric>

namespace engine::debug {
namespace {
float Average(const std::array<float, FrameTimings::Capacity>& values, size_t count) {
    if (count == 0) return 0.0f;
    // Slots fill from index 0, so the first count values are the recorded ones; in a full ring
    // their order does not matter to a mean.
    return std::accumulate(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count), 0.0f) / count;
}
}  // namespace

void FrameTimings::Record(float logicMs, float renderMs, float frameMs) {
    logic_[next_] = logicMs;
    render_[next_] = renderMs;
    frame_[next_] = frameMs;
    next_ = (next_ + 1) % Capacity;
    if (count_ < Capacity) ++count_;
}

float FrameTimings::Fps() const {
    // Averages times, not rates: frames of 10 and 30 ms average 20 ms, which gives 50 FPS.
    float ms = Average(frame_, count_);
    return ms > 0 ? 1000.0f / ms : 0.0f;
}

float FrameTimings::AverageLogicMs() const { return Average(logic_, count_); }
float FrameTimings::AverageRenderMs() const { return Average(render_, count_); }

}  // namespace engine::debug
