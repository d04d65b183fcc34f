/*
 * Ties the four windows to the level loop's signals, in both directions. The home and game windows
 * listen for a signal and close when it comes. The two result windows dispatch one when their
 * button is pressed and then close themselves, with a flag that lets only the first press through.
 */
#include "game/wiring/flow/level_windows.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/ui/button.h"
#include "game/configs/localization/l10n.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

void HomeWindow::Inject(ioc::Resolver& r) {
    Window::Inject(r);
    // The listener holds an engine reference instead of a bare this, so a signal that comes when
    // the window is gone finds null and does nothing.
    engine::Ref<HomeWindow> self(this);
    switchingToGame_ = r.Get<levels::SwitchingToGame>()->AddListener([self] {
        if (auto* window = self.Get()) window->Close();
    });
}

void GameWindow::Inject(ioc::Resolver& r) {
    Window::Inject(r);
    engine::Ref<GameWindow> self(this);
    levelEnded_ = r.Get<levels::LevelEnded>()->AddListener([self] {
        if (auto* window = self.Get()) window->Close();
    });
}

void LevelCompletedWindow::Inject(ioc::Resolver& r) {
    Window::Inject(r);
    levelCompleted_ = r.Get<levels::LevelCompleted>();
    levelProvider_ = r.Get<levels::ILevelProvider>();
}

void LevelCompletedWindow::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Window::Load(fields, ctx);
    std::string path;
    engine::ReadField(fields, "levelLabel", path);
    if (!path.empty()) levelLabel = ctx.Require(path).GetComponent<engine::ui::Text>();
}

void LevelCompletedWindow::OnCreated() {
    AddHandler("Next", [this] { Next(); });
}

// Without a label or a level provider the label's text is left alone.
void LevelCompletedWindow::ViewStarted() {
    // The number of the level just played: the provider moves on only when Next is pressed.
    if (auto* label = levelLabel.Get(); label && levelProvider_)
        label->SetText(configs::L10n::Localize("level_completed",
                                               {std::to_string(levelProvider_->CurrentLevelNumber())}));
}

void LevelCompletedWindow::Next() {
    if (isClosing_) return;
    // Set before the dispatch, so a press that arrives while the signal's listeners are still
    // running already returns above.
    isClosing_ = true;
    if (levelCompleted_) levelCompleted_->Dispatch();
    Close();
}

void LevelCompletedWindow::SetButtonsActive(bool active) {
    // The true asks for inactive objects as well. Disable switches the button objects off, and
    // Enable could not find them again without it.
    for (auto* button : GetGameObject().GetComponentsInChildren<engine::ui::Button>(true))
        button->GetGameObject().SetActive(active);
}

void LevelCompletedWindow::Disable() { SetButtonsActive(false); }
void LevelCompletedWindow::Enable() { SetButtonsActive(true); }

void LevelFailedWindow::Inject(ioc::Resolver& r) {
    Window::Inject(r);
    levelFailed_ = r.Get<levels::LevelFailed>();
}

void LevelFailedWindow::OnCreated() {
    AddHandler("Restart", [this] { Restart(); });
}

void LevelFailedWindow::Restart() {
    if (isClosing_) return;
    // As in the completed window, the flag goes up before the dispatch, so one window cannot ask
    // for two restarts.
    isClosing_ = true;
    if (levelFailed_) levelFailed_->Dispatch();
    Close();
}

}  // namespace rumpus::wiring
