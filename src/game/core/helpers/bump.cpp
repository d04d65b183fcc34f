/*
 * Runs an endless yoyo tween on the object's scale, with Cancel() as the one way back to rest for
 * both stopping and restarting.
 */
#include "game/core/helpers/bump.h"

#include "engine/core/field_table.h"
#include "engine/core/template_loader.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

namespace rumpus::core {

void Bump::Load(const nlohmann::json& fields, engine::LoadContext&) {
    static const engine::FieldTable<Bump> table{{"scaleValue", &Bump::scaleValue},
                                                {"scaleTime", &Bump::scaleTime},
                                                {"manualSwitch", &Bump::manualSwitch},
                                                {"ease", &Bump::ease}};
    table.Read(fields, *this);
}

void Bump::OnEnable() {
    if (!manualSwitch) StartPulse();
}

void Bump::StartPulse() {
    // Starting twice must not leave two loops on one transform, and each pulse has to begin from
    // scale 1.
    Cancel();
    tween_ = engine::tween::Scale(GetTransform(), scaleValue, scaleTime)
                 .SetEase(ease)
                 .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

// Also runs when no pulse was ever started, as when a manual one is disabled. The rest scale is 1
// on each axis, whatever the object had before.
void Bump::Cancel() {
    tween_.Rewind();
    tween_.Kill();
    tween_ = {};
    GetTransform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace rumpus::core
