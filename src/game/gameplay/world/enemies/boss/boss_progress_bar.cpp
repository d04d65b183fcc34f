/*
 * Links a boss's state machine and entity to the HUD bar through three listeners. ViewStarted
 * finds the state named in Load and subscribes; the listeners then drive the bar until OnDestroy
 * disconnects them. The bar is optional, while the state is not.
 */
#include "game/gameplay/world/enemies/boss/boss_progress_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::world::enemies {

void BossProgressBar::Inject(ioc::Resolver& r) {
    if (r.IsBound<IBossBarView>()) bar_ = r.Get<IBossBarView>();
}

void BossProgressBar::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    engine::ReadField(fields, "state", stateId_);
    engine::ReadField(fields, "bossName", bossName);
    engine::ReadField(fields, "progressDuration", progressDuration);
    if (stateId_.empty()) throw engine::FieldError("\"state\" is required");
    if (!(progressDuration >= 0.0f)) throw engine::FieldError("progressDuration must be at least 0");
}

// The state is checked before the bar, so a wrong id throws even in a game without a bar.
void BossProgressBar::ViewStarted() {
    auto* enemy = GetComponentInParent<Enemy>();
    auto* machine = enemy ? enemy->Machine() : nullptr;
    state_ = machine ? machine->Find(stateId_) : nullptr;
    if (!state_)
        throw engine::TemplateError("'" + GetGameObject().Name() + "': no state '" + stateId_ +
                                    "' to show the boss bar at");
    entity_ = enemy->GetEntity();
    if (!bar_) return;
    entered_ = state_->OnEnter().AddListener([this] {
        bar_->Show(bossName);
        StopWatchingState();
    });
    if (auto* entity = entity_.Get()) {
        hit_ = entity->OnHit().AddListener([this](const character::HitInfo&) {
            // The entity is fetched again through its Ref on each hit, since it may be gone by
            // then.
            auto* e = entity_.Get();
            // Guards the division below, which turns 30 of 120 health into 0.25.
            if (!e || e->MaxHealth() <= 0) return;
            bar_->UpdateProgressTo(static_cast<float>(e->Health()) / static_cast<float>(e->MaxHealth()),
                                   progressDuration);
        });
        death_ =
            entity->OnDeath().AddListener([this](const character::HitInfo&) { bar_->FadeOut(kFadeSeconds); });
    }
}

// Called after the first entry and again from OnDestroy; entered_ at 0 means no listener is left,
// so a second call does nothing.
void BossProgressBar::StopWatchingState() {
    if (auto* state = state_.Get(); state && entered_) state->OnEnter().RemoveListener(entered_);
    entered_ = 0;
}

void BossProgressBar::OnDestroy() {
    StopWatchingState();
    hit_.Disconnect();
    death_.Disconnect();
    View::OnDestroy();
}

}  // namespace rumpus::gameplay::world::enemies
