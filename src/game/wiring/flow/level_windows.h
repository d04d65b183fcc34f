#pragma once
// The four windows of the level loop. Their buttons are bound in their templates (UI/<Type>)
// through WindowAction names: "Next" on the completed window, "Restart" on the failed one.
#include <memory>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/levels/level_provider.h"
#include "game/levels/level_signals.h"
#include "game/ui/window.h"
#include "ioc/connection.h"

namespace rumpus::wiring {

// Waits for the first tap of a level; closes itself when the game switches to play.
class HomeWindow final : public ui::Window {
  public:
    void Inject(ioc::Resolver& r) override;

  private:
    ioc::ScopedConnection switchingToGame_;
};

// The in-level window; its template carries the level's interface. It closes itself when the
// level ends, so that the interface of play does not stay over the result windows and the next
// home screen; the next level opens a fresh one.
class GameWindow final : public ui::Window {
  public:
    void Inject(ioc::Resolver& r) override;

  private:
    ioc::ScopedConnection levelEnded_;
};

class LevelCompletedWindow final : public ui::Window {
  public:
    engine::Ref<engine::ui::Text> levelLabel;

    void Inject(ioc::Resolver& r) override;
    // Fields: levelLabel (object path), plus the Window fields.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    // Dispatches LevelCompleted once, then closes; later presses do nothing.
    void Next();
    // Hide and show every button of the window (while something animates over it).
    void Disable();
    void Enable();

  protected:
    void OnCreated() override;
    void ViewStarted() override;

  private:
    void SetButtonsActive(bool active);

    std::shared_ptr<levels::LevelCompleted> levelCompleted_;
    std::shared_ptr<levels::ILevelProvider> levelProvider_;
    bool isClosing_ = false;
};

class LevelFailedWindow final : public ui::Window {
  public:
    void Inject(ioc::Resolver& r) override;
    // Dispatches LevelFailed once, then closes; later presses do nothing.
    void Restart();

  protected:
    void OnCreated() override;

  private:
    std::shared_ptr<levels::LevelFailed> levelFailed_;
    bool isClosing_ = false;
};

}  // namespace rumpus::wiring
