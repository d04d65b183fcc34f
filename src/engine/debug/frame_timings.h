#pragma once
// The last few hundred frames' logic and render times, for the panel's graph and FPS.
#include <array>
#include <cstddef>

namespace engine::debug {

class FrameTimings {
  public:
    static constexpr size_t Capacity = 240;
    void Record(float logicMs, float renderMs, float frameMs);
    // Oldest first.
    const std::array<float, Capacity>& Logic() const { return logic_; }
    const std::array<float, Capacity>& Render() const { return render_; }
    size_t Offset() const { return next_; }
    size_t Count() const { return count_; }
    // Frames per second over the recorded frames (0 with none).
    float Fps() const;
    float AverageLogicMs() const;
    float AverageRenderMs() const;

  private:
    std::array<float, Capacity> logic_{};
    std::array<float, Capacity> render_{};
    std::array<float, Capacity> frame_{};
    size_t next_ = 0;
    size_t count_ = 0;
};

}  // namespace engine::debug
