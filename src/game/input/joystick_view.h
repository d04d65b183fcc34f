#pragma once
// Draws the joystick while it is dragged: a marker at the origin and a bar stretched from it
// towards the knob; both fade out when the drag ends. Fields (JSON): "size", "threshold"
// (copied into the joystick), "isVisible" (true; false: never shown), "originMarker" and "span"
// (object paths of RectTransforms), "images" (object paths of Images to fade), "spanCoef" (4).
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/framework/injectable_view.h"
#include "game/input/joystick.h"

namespace rumpus::input {

class JoystickView : public core::InjectableView<JoystickView> {
  public:
    float size = 0.0f;
    float threshold = 0.0f;
    bool isVisible = true;
    engine::Ref<engine::ui::RectTransform> originMarker;
    engine::Ref<engine::ui::RectTransform> span;
    std::vector<engine::Ref<engine::ui::Image>> images;
    float spanCoef = 4.0f;

    static constexpr double kHideSeconds = 0.2;

    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    bool IsUpdating() const;

  protected:
    void OnViewBound() override;
    void OnDestroy() override;

  private:
    void Show();
    void Hide();
    void SetAlpha(float alpha);
    engine::Routine UpdateView();
    void UpdateScale();
    void UpdateRotation();

    std::shared_ptr<Joystick> joystick_;
    std::shared_ptr<engine::RoutineRunner> routines_;
    ioc::Connection startConnection_, endConnection_;
    engine::RoutineHandle routine_;
    engine::tween::Tween scaleTween_;
    engine::tween::Tween fadeTween_;
};

// Places a UI element's pivot on a screen point (pixels, origin bottom left).
void SetScreenPosition(engine::ui::RectTransform& rect, glm::vec2 screen);
// The screen point of a UI element's pivot.
glm::vec2 ScreenPosition(const engine::ui::RectTransform& rect);

}  // namespace rumpus::input
