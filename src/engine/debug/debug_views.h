#pragma once
// The list of debug views shown in the debug panel. A subsystem adds a view (a name and a
// function that draws it with Dear ImGui calls) and keeps the token; the view goes when the
// token does. Works without a window: views are then simply never drawn.
#include <functional>
#include <string>
#include <vector>

namespace engine::debug {

class DebugViewToken {
  public:
    DebugViewToken() = default;
    explicit DebugViewToken(uint64_t id) : id_(id) {}
    DebugViewToken(DebugViewToken&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    DebugViewToken& operator=(DebugViewToken&& o) noexcept;
    DebugViewToken(const DebugViewToken&) = delete;
    DebugViewToken& operator=(const DebugViewToken&) = delete;
    ~DebugViewToken() { Reset(); }
    void Reset();

  private:
    uint64_t id_ = 0;
};

class DebugViews {
  public:
    struct View {
        uint64_t id;
        std::string name;
        std::function<void()> draw;
    };
    // Views are listed in the panel in the order added.
    [[nodiscard]] static DebugViewToken Add(std::string name, std::function<void()> draw);
    static const std::vector<View>& All();
    static void Remove(uint64_t id);
};

}  // namespace engine::debug
