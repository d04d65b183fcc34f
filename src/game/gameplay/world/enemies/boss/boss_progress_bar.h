#pragma once
// Puts a boss on the HUD's health bar: the bar shows the boss's title at the first entry of its
// chosen state (later entries leave it alone), follows its health on every hit and fades out at
// its death. Without a bar in the game (a scene looked at on its own) the boss fights unseen.
// Fields (JSON): "state" (the id of a state of the boss's behaviour, required), "bossName" (the
// title), "progressDuration" (seconds a hit's change takes on the bar, 0.3).
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "game/core/framework/view.h"
#include "game/gameplay/world/enemies/boss/i_boss_bar_view.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::character {
class Entity;
}

namespace rumpus::gameplay::world::enemies {

class State;

class BossProgressBar : public core::View {
  public:
    static constexpr float kFadeSeconds = 0.3f;

    std::string bossName;
    float progressDuration = 0.3f;

    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void ViewStarted() override;
    void OnDestroy() override;

  private:
    void StopWatchingState();

    std::string stateId_;
    std::shared_ptr<IBossBarView> bar_;
    engine::Ref<character::Entity> entity_;
    engine::Ref<State> state_;
    uint64_t entered_ = 0;
    ioc::Connection hit_, death_;
};

}  // namespace rumpus::gameplay::world::enemies
