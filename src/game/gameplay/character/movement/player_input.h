#pragma once
// Taps to kicks. While the level waits for its first tap, that tap starts the game and kicks;
// afterwards every tap kicks. A tap while the shop button is held (waiting) or the fire button is
// held (playing) is not the character's. Fields (JSON): "character" (object path; default: the
// Character on the same object).
#include <memory>

#include "engine/core/ref.h"
#include "game/core/framework/injectable_view.h"
#include "game/input/i_held_buttons.h"
#include "game/input/player_taps.h"
#include "game/levels/level_signals.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::character {

class Character;

class PlayerInput : public core::InjectableView<PlayerInput> {
  public:
    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    void EnableOnlyTap();
    void DisableOnlyTap();
    bool IsOnlyTap() const;
    Character* GetCharacter() const;
    void SetCharacter(Character* character);

  protected:
    void OnViewBound() override;
    void OnDestroy() override;

  private:
    bool Held(bool fire) const;
    void Unsubscribe();

    std::shared_ptr<input::IPlayerTaps> taps_;
    std::shared_ptr<levels::SwitchingToGame> switchingToGame_;
    ioc::Resolver* resolver_ = nullptr;
    engine::Ref<Character> character_;
    ioc::Connection firstTap_, tap_;
    uint64_t shopBlocker_ = 0, fireBlocker_ = 0;
};

}  // namespace rumpus::gameplay::character
