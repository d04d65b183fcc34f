/*
 * Counts a label up or down to a new total with a tween. Add changes the total at once and the
 * shown number follows through Write, so Value and Shown differ while it runs.
 */
#include "game/ui/animated_value.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace rumpus::ui {

void AnimatedValue::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Component::Load(fields, ctx);
    engine::ReadField(fields, "speed", speed);
}

void AnimatedValue::Write(double value) {
    curValue_ = value;
    if (auto* text = GetComponent<engine::ui::Text>())
        text->SetText(std::to_string(static_cast<int64_t>(std::trunc(value))));
}

void AnimatedValue::Add(int64_t delta) {
    amount_ += delta;
    // Ends the running count first, so the next one starts from its target: adding 10 and then 5
    // halfway through goes on from 10 to 15.
    if (tween_.IsActive()) tween_.Complete();
    const auto target = static_cast<double>(amount_);
    tween_ = engine::tween::Value(curValue_, target, speed, [this](double v) { Write(v); })
                 .SetEase(engine::tween::Ease::OutCubic)
                 .SetTarget(engine::Ref<engine::Object>(this))
                 .OnComplete([this, target] {
                     // Write truncates, so a last step of 14.99 would leave 14 on the label;
                     // writing the target itself ends on 15.
                     Write(target);
                     AnimationComplete.Raise("AnimatedValue.AnimationComplete");
                 });
}

}  // namespace rumpus::ui
