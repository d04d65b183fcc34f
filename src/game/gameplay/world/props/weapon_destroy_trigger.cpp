/*
 * Empties the character's hands when something enters the trigger volume. Load picks the source,
 * ViewStarted hooks it, and each entry then asks the level view for the character of that moment.
 */
#include "game/gameplay/world/props/weapon_destroy_trigger.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/world/level/rumpus_level.h"

namespace rumpus::gameplay::world::props {

void WeaponDestroyTrigger::Inject(ioc::Resolver& r) { levelView_ = r.Get<ILevelViewProvider>(); }

void WeaponDestroyTrigger::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    source_ = core::ReadObjectField<core::TriggerSource>(fields, "source", ctx, *this);
    // The fallback hangs on the field being absent, not on a failed lookup: a path that finds
    // nothing does not fall back to this object's own source.
    if (!fields.contains("source")) source_ = GetComponent<core::TriggerSource>();
}

void WeaponDestroyTrigger::ViewStarted() {
    auto* source = source_.Get();
    if (!source) {
        engine::Log::Error("WeaponDestroyTrigger on '{}' has no TriggerSource", GetGameObject().Name());
        return;
    }
    // The callback tests a Ref instead of using a bare this, so a call after the component is gone
    // does nothing.
    engine::Ref<WeaponDestroyTrigger> self(this);
    source->OnEnter = [self](engine::physics::Collider&) {
        if (self) self->OnEnter();
    };
}

void WeaponDestroyTrigger::OnDestroy() {
    if (auto* source = source_.Get()) source->OnEnter = nullptr;
    View::OnDestroy();
}

// With no current level, or a level without a character, the entry is ignored.
void WeaponDestroyTrigger::OnEnter() {
    auto* level = levelView_->Level();
    if (auto* character = level ? level->Character() : nullptr) character->RemoveHands();
}

}  // namespace rumpus::gameplay::world::props
