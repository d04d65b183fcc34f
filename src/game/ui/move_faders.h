#pragma once
// Faders that slide a window in from an edge and back out: by `delta` canvas units vertically
// (BottomUpFader) or horizontally (RightLeftFader); `invert` flips the side. They run in real
// time so that a window still opens while the game is paused or in slow motion.
#include <glm/vec2.hpp>

#include "game/ui/ui_fader.h"

namespace rumpus::ui {

class MoveFader : public UiFader {
  public:
    bool invert = false;
    float duration = 0.2f;
    float delta = 0.0f;

    // Fields: invert, duration, delta.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    explicit MoveFader(int axis) : axis_(axis) {}
    void Awake() override;
    void StartIn() override;
    void StartOut() override;

  private:
    glm::vec2 Position() const;
    void SetPosition(glm::vec2 p);
    void MoveTo(glm::vec2 end, FadeCallback then);

    int axis_;
    glm::vec2 home_{0.0f};
    glm::vec2 offset_{0.0f};  // the signed delta, fixed when the fader is made
};

class BottomUpFader final : public MoveFader {
  public:
    BottomUpFader() : MoveFader(1) {}
};

class RightLeftFader final : public MoveFader {
  public:
    RightLeftFader() : MoveFader(0) {}
};

}  // namespace rumpus::ui
