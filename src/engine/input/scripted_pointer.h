#pragma once
// A pointer script for tests and autoplay: presses, releases, taps and drags at given frames.
// Steps may be added while it runs; a step for a frame that has passed runs at the next poll.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/input/pointer_device.h"

namespace engine::input {

class ScriptedPointer final : public IPointerSource {
  public:
    explicit ScriptedPointer(int pointerId = 1) : pointerId_(pointerId) {}

    ScriptedPointer& Press(uint64_t frame, glm::vec2 position);
    ScriptedPointer& Release(uint64_t frame, glm::vec2 position);
    // Press at frame, release holdFrames later at the same place.
    ScriptedPointer& Tap(uint64_t frame, glm::vec2 position, uint64_t holdFrames = 1);
    // Press at the start frame, move in a straight line one step per frame, release at the end.
    ScriptedPointer& Drag(uint64_t startFrame, uint64_t endFrame, glm::vec2 from, glm::vec2 to);

    void Poll(uint64_t frame, PointerDevice& device) override;
    bool Finished() const { return steps_.empty(); }

  private:
    struct Step {
        uint64_t frame;
        PointerPhase phase;
        glm::vec2 position;
    };
    void Add(Step step);
    int pointerId_;
    std::vector<Step> steps_;  // by frame, in the order added within a frame
};

}  // namespace engine::input
