#include "game/wiring/autoplay/autoplayer.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/keyboard.h"
#include "engine/log/log.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/window_action.h"
#include "game/wiring/flow/level_windows.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

namespace {

// Its own finger, so it never mixes with a real mouse.
constexpr int kFinger = 7;
// The level's debug hot keys, the keys a tester presses.
constexpr const char* kCompleteKey = "C";
constexpr const char* kFailKey = "F";
constexpr const char* kRestartKey = "R";
// A press that was lost (the window was still arriving) is tried again after this long.
constexpr double kRetapSeconds = 1.0;

double Now() { return engine::Time::UnscaledTime(); }

void PrintLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

glm::vec2 CenterOf(const engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    if (!rect) return {engine::render::Screen::Width() / 2.0f, engine::render::Screen::Height() / 2.0f};
    glm::vec2 corners[4];
    rect->GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

Autoplayer::Autoplayer(AutoplayPlan plan, Output output)
    : plan_(std::move(plan)), output_(output ? std::move(output) : Output(PrintLine)) {}

void Autoplayer::Inject(ioc::Resolver& r) {
    builder_ = r.Get<ui::UiBuilder>();
    taps_ = r.Get<input::IPlayerTaps>();
    levelProvider_ = r.Get<levels::ILevelProvider>();
    if (r.IsBound<gameplay::world::ILevelViewProvider>())
        levelView_ = r.Get<gameplay::world::ILevelViewProvider>();
    Listen(r);
    stepStarted_ = Now();
}

void Autoplayer::Listen(ioc::Resolver& r) {
    connections_.push_back(
        r.Get<levels::PrepareLevel>()->AddListener([this](const levels::LevelRef& l) { OnPrepared(l); }));
    connections_.push_back(r.Get<levels::LevelStarted>()->AddListener([this] {
        levelStarted_ = Now();
        // Noted now: the completed sequence moves the provider on before this player hears of it.
        const auto level = levelProvider_->CurrentLevel();
        playing_ = fmt::format(
            "{}: {}", levelProvider_->CurrentLevelNumber(),
            level ? fmt::format("{} ({})", level->Config.LevelId, engine::EnumName(level->Order().Type))
                  : "no level");
        Expect(Step::Play, "the end of the level");
    }));
    // A level with its character completes itself once the character has walked into its end.
    connections_.push_back(r.Get<levels::LevelCompleting>()->AddListener([this] {
        if (step_ == Step::Play) Expect(Step::Result, "the level-completed window");
    }));
    connections_.push_back(r.Get<levels::LevelCompleted>()->AddListener([this] { OnResult("completed"); }));
    connections_.push_back(r.Get<levels::LevelFailed>()->AddListener([this] { OnResult("failed"); }));
    connections_.push_back(r.Get<ui::WindowOpened>()->AddListener([this](ui::Window* window) {
        engine::Log::Info("Autoplay saw {} open", window->GetGameObject().Name());
        std::erase_if(opened_, [](const engine::Ref<ui::Window>& w) { return !w.IsAlive(); });
        opened_.push_back(engine::Ref<ui::Window>(window));
    }));
}

AutoplayOutcome Autoplayer::OutcomeOf(int index) const {
    if (plan_.outcomes.empty()) return AutoplayOutcome::Complete;
    return plan_.outcomes[static_cast<size_t>(index) % plan_.outcomes.size()];
}

void Autoplayer::OnPrepared(const levels::LevelRef& level) {
    if (step_ == Step::Done || played_ >= plan_.levels) return;
    if (OutcomeOf(played_) == AutoplayOutcome::RestartWhileLoading && !restartedThisLevel_)
        restartPending_ = true;
    (void)level;
}

void Autoplayer::OnResult(const char* result) {
    if (step_ == Step::Done) return;
    const std::string line =
        fmt::format("Autoplay level {} {}{} in {:.1f} s", playing_, result,
                    restartedThisLevel_ ? " after a restart while loading" : "", Now() - levelStarted_);
    engine::Log::Info("{}", line);
    output_(line);
    ++played_;
    restartedThisLevel_ = false;
    Expect(Step::Home, "the home window");
}

void Autoplayer::Expect(Step step, std::string what) {
    step_ = step;
    expected_ = std::move(what);
    stepStarted_ = Now();
    tapped_ = nullptr;
}

void Autoplayer::Poll(uint64_t frame, engine::input::PointerDevice& device) {
    (void)frame;
    if (release_) {
        device.Release(kFinger, *release_);
        release_.reset();
        return;
    }
    if (keyDown_) {
        engine::input::Keyboard::Release(*keyDown_);
        keyDown_.reset();
        return;
    }
    if (step_ == Step::Done) return;
    if (Now() - stepStarted_ > plan_.stepTimeout) {
        GiveUp();
        return;
    }
    Act(device);
}

template <class T>
T* Autoplayer::OpenWindow() const {
    for (const auto& ref : builder_->CurrentWindows()) {
        auto* window = dynamic_cast<T*>(ref.Get());
        if (!window || window->IsClosing() || window->IsDestroyed()) continue;
        for (const auto& opened : opened_)
            if (opened.Get() == window) return window;
    }
    return nullptr;
}

void Autoplayer::Act(engine::input::PointerDevice& device) {
    if (restartPending_) {
        restartPending_ = false;
        restartedThisLevel_ = true;
        engine::Log::Info("Autoplay restarts level {} while it loads", levelProvider_->CurrentLevelNumber());
        PressKey(kRestartKey);
        return;
    }
    switch (step_) {
        case Step::Home:
            if (!OpenWindow<HomeWindow>() || taps_->Mode() != input::InputMode::TapOnly) return;
            if (played_ >= plan_.levels) {
                Finish();
                return;
            }
            // Anywhere on the screen starts the level.
            Tap(device, {engine::render::Screen::Width() / 2.0f, engine::render::Screen::Height() / 2.0f});
            return;
        case Step::Play:
            // Completion is the character's to reach: only a level without one is ended by key.
            if (OutcomeOf(played_) == AutoplayOutcome::Complete && levelView_ && levelView_->Level()) return;
            if (Now() - levelStarted_ < plan_.playSeconds) return;
            DebugEndLevel(OutcomeOf(played_));
            Expect(Step::Result, OutcomeOf(played_) == AutoplayOutcome::Fail ? "the level-failed window"
                                                                             : "the level-completed window");
            return;
        case Step::Result: {
            ui::Window* window = nullptr;
            std::string action;
            if (auto* failed = OpenWindow<LevelFailedWindow>()) {
                window = failed;
                action = "Restart";
            } else if (auto* completed = OpenWindow<LevelCompletedWindow>()) {
                window = completed;
                action = "Next";
            }
            if (!window || (tapped_.Get() == window && Now() - tapAt_ < kRetapSeconds)) return;
            for (auto* button : window->GetGameObject().GetComponentsInChildren<ui::WindowAction>())
                if (button->action == action) {
                    tapped_ = engine::Ref<ui::Window>(window);
                    Tap(device, CenterOf(button->GetGameObject()));
                    return;
                }
            return;
        }
        case Step::Done:
            return;
    }
}

void Autoplayer::Tap(engine::input::PointerDevice& device, glm::vec2 at) {
    device.Press(kFinger, at);
    release_ = at;
    tapAt_ = Now();
}

void Autoplayer::PressKey(const char* key) {
    engine::input::Keyboard::Press(key);
    keyDown_ = key;
}

void Autoplayer::DebugEndLevel(AutoplayOutcome outcome) {
    PressKey(outcome == AutoplayOutcome::Fail ? kFailKey : kCompleteKey);
}

void Autoplayer::GiveUp() {
    step_ = Step::Done;
    const std::string reason =
        fmt::format("Autoplay stopped: {} did not come within {:.0f} s at level {}", expected_,
                    plan_.stepTimeout, levelProvider_->CurrentLevelNumber());
    engine::Log::Error("{}", reason);
    output_(reason);
    engine::Application::Quit(2);
}

void Autoplayer::Finish() {
    step_ = Step::Done;
    const std::string line = fmt::format("Autoplay: {} levels played, home again at level {}", played_,
                                         levelProvider_->CurrentLevelNumber());
    engine::Log::Info("{}", line);
    output_(line);
    engine::Application::Quit(0);
}

}  // namespace rumpus::wiring
