#include "game/gameplay/world/props/weapon_destroy_trigger.h"

#include "engine/core/game_object.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/movement/character.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::world::props {

void WeaponDestroyTrigger::Inject(ioc::Resolver& r) { levelView_ = r.Get<ILevelViewProvider>(); }

void WeaponDestroyTrigger::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    source_ = core::ReadObjectField<core::TriggerSource>(fields, "source", ctx, *this);
    if (!source_) source_ = GetComponent<core::TriggerSource>();
}

void WeaponDestroyTrigger::ViewStarted() {
    if (auto* source = source_.Get()) source->OnEnter = [this](engine::physics::Collider&) { RemoveHands(); };
}

void WeaponDestroyTrigger::OnDestroy() {
    if (auto* source = source_.Get()) source->OnEnter = nullptr;
    View::OnDestroy();
}

void WeaponDestroyTrigger::RemoveHands() {
    auto* level = levelView_ ? levelView_->Level() : nullptr;
    if (auto* character = level ? level->Character() : nullptr) character->RemoveHands();
}

}  // namespace rumpus::gameplay::world::props
