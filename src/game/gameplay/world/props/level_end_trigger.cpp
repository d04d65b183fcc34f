/*
 * Turns an entry into the source's volume into the end signal. Load resolves the source, Start
 * hooks its single callback and OnDestroy clears it; with no source, nothing here dispatches.
 */
#include "game/gameplay/world/props/level_end_trigger.h"

#include "game/core/helpers/object_fields.h"

namespace rumpus::gameplay::world::props {

void LevelEndTrigger::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    source_ = core::ReadObjectField<core::TriggerSource>(fields, "source", ctx, *this);
}

void LevelEndTrigger::Start() {
    if (auto* source = source_.Get())
        source->OnEnter = [this](engine::physics::Collider&) { onEnd_.Dispatch(); };
}

// The hooked lambda holds a raw this, so it must not stay on a source that outlives this
// component.
void LevelEndTrigger::OnDestroy() {
    if (auto* source = source_.Get()) source->OnEnter = nullptr;
}

}  // namespace rumpus::gameplay::world::props
