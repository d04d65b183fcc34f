/*
 * Slides an object between its resting position and a point one offset away. Awake records both
 * ends, so Load must have filled the fields by then; StartIn and StartOut then hand MoveTo an end
 * point and a completion step that leads to Finish.
 */
#include "game/ui/move_faders.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace rumpus::ui {

void MoveFader::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    UiFader::Load(fields, ctx);
    static const engine::FieldTable<MoveFader> table{
        {"invert", &MoveFader::invert}, {"duration", &MoveFader::duration}, {"delta", &MoveFader::delta}};
    table.Read(fields, *this);
}

void MoveFader::Awake() {
    home_ = Position();
    // With axis_ 1, delta 100 and invert false this gives (0, -100): the slide in starts at home
    // minus 100 in y. The other axis keeps its zero.
    offset_[axis_] = invert ? delta : -delta;
}

glm::vec2 MoveFader::Position() const {
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) return rect->anchoredPosition;
    return glm::vec2(GetTransform().LocalPosition());
}

void MoveFader::SetPosition(glm::vec2 p) {
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
        rect->anchoredPosition = p;
        return;
    }
    // z is carried over, as the fader works in two dimensions only.
    GetTransform().SetLocalPosition({p, GetTransform().LocalPosition().z});
}

void MoveFader::MoveTo(glm::vec2 end, FadeCallback then) {
    running_ = engine::tween::To<glm::vec2>([this] { return Position(); },
                                            [this](glm::vec2 p) { SetPosition(p); }, end, duration)
                   .SetUpdate(true)
                   .SetTarget(engine::Ref<engine::Object>(this))
                   .OnComplete(std::move(then));
}

void MoveFader::StartIn() {
    SetPosition(home_ + offset_);
    MoveTo(home_, [this] { Finish(); });
}

void MoveFader::StartOut() {
    // It starts from the current position, so a fade out that cuts into a fade in does not jump.
    MoveTo(home_ + offset_, [this] {
        // Back home before Finish, so the callbacks find the object at its resting position.
        SetPosition(home_);
        Finish();
    });
}

}  // namespace rumpus::ui
