#pragma once
// The pointer: SDL mouse and touch events (or scripted ones) as press, move and release events
// with screen positions in framebuffer pixels, origin bottom left. Each frame's events are kept
// until the next frame begins. The mouse is pointer 0; fingers are 1, 2, ... in touch order.
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <vector>

union SDL_Event;

namespace engine::input {

enum class PointerPhase { Press, Move, Release };

struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Press;
    glm::vec2 position{0};
    bool overUi = false;  // set by the UI when the event landed on (or belongs to) a UI widget
};

class PointerDevice;

// Something that makes pointer events by itself each frame (a test script, the autoplayer).
class IPointerSource {
  public:
    virtual ~IPointerSource() = default;
    // Called at the start of each frame with the engine's frame number.
    virtual void Poll(uint64_t frame, PointerDevice& device) = 0;
};

class PointerDevice {
  public:
    PointerDevice();
    ~PointerDevice();
    // The device of the running presentation (or the last one made), or null.
    static PointerDevice* Current();

    // Starts a frame: forgets last frame's events, then lets the sources add theirs.
    void BeginFrame(uint64_t frame);
    void Press(int pointerId, glm::vec2 position);
    void Move(int pointerId, glm::vec2 position);
    void Release(int pointerId, glm::vec2 position);
    // Turns an SDL mouse or touch event into pointer events. windowSize is in SDL window
    // coordinates, drawableSize in framebuffer pixels. Returns false for other events.
    bool HandleSdlEvent(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);

    const std::vector<PointerEvent>& Events() const { return events_; }
    std::vector<PointerEvent>& MutableEvents() { return events_; }
    bool IsPressed(int pointerId = 0) const;
    bool AnyPressed() const;
    // Last known position of the pointer (the mouse moves without a press).
    glm::vec2 Position(int pointerId = 0) const;

    void AddSource(std::shared_ptr<IPointerSource> source);
    void RemoveSource(const std::shared_ptr<IPointerSource>& source);

  private:
    struct PointerState {
        bool pressed = false;
        glm::vec2 position{0};
    };
    int FingerPointer(int64_t fingerId, bool create);

    std::vector<PointerEvent> events_;
    std::map<int, PointerState> pointers_;
    std::map<int64_t, int> fingers_;
    std::vector<std::shared_ptr<IPointerSource>> sources_;
    PointerDevice* previous_ = nullptr;
};

}  // namespace engine::input
