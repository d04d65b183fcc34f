/*
 * Plays levels through a small state machine that two sides drive. Level signals move step_ on: a
 * start leads to Play, an ending to Result, a completed or failed level back to Home, while Stop
 * and Finish lead to Done. Poll, given the pointer device frame by frame, lets go of what was
 * pressed before, checks the time limits and then lets Act press whatever the step calls for.
 * Inject has to run before the first Poll, because it fetches the services, subscribes to the
 * signals and starts the clocks.
 */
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
#include "engine/ui/ui_system.h"
#include "game/gameplay/world/enemies/i_enemy_signals.h"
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

// Waits for windows and repeated taps are measured in unscaled time, while a level's length, its
// cap and playSeconds use game time.
double Now() { return engine::Time::UnscaledTime(); }
double GameNow() { return engine::Time::GameTime(); }

void PrintLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    // A piped stdout is usually block buffered, so without the flush a reader would see the lines
    // late.
    std::fflush(stdout);
}

glm::vec2 ScreenPoint(float x, float y) {
    return {engine::render::Screen::Width() * x, engine::render::Screen::Height() * y};
}

glm::vec2 CenterOf(const engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    if (!rect) return ScreenPoint(0.5f, 0.5f);
    glm::vec2 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are taken as opposite ones, so their mean is the centre: (100, 40) and (300,
    // 100) give (200, 70). An object without a rect falls back to the middle of the screen.
    return (corners[0] + corners[2]) * 0.5f;
}

// A point of the 3D view that no widget covers (the HUD's buttons must not take a kick's tap),
// or none when every candidate is covered. Fractions of the screen, origin bottom left.
std::optional<glm::vec2> ViewPointAwayFromWidgets() {
    // Tried in this order, and the first free point wins. On a 1920 x 1080 screen the second
    // candidate is the pixel (960, 756).
    for (const glm::vec2 at : {glm::vec2(0.5f, 0.55f), glm::vec2(0.5f, 0.7f), glm::vec2(0.25f, 0.6f),
                               glm::vec2(0.75f, 0.6f), glm::vec2(0.5f, 0.4f)}) {
        const glm::vec2 point = ScreenPoint(at.x, at.y);
        if (!engine::ui::UiSystem::IsPointerOverUi(point)) return point;
    }
    return std::nullopt;
}

}  // namespace

// An empty output function is replaced by PrintLine, so output_ can be called without a test.
Autoplayer::Autoplayer(AutoplayPlan plan, std::shared_ptr<IPlayView> view, Output output)
    : plan_(std::move(plan)),
      view_(std::move(view)),
      output_(output ? std::move(output) : Output(PrintLine)) {}

void Autoplayer::Inject(ioc::Resolver& r) {
    builder_ = r.Get<ui::UiBuilder>();
    taps_ = r.Get<input::IPlayerTaps>();
    levelProvider_ = r.Get<levels::ILevelProvider>();
    // The debug kill and the fire control are optional; their pointers stay null when unbound, and
    // Play tests them before use.
    if (r.IsBound<gameplay::world::IDebugKill>()) kill_ = r.Get<gameplay::world::IDebugKill>();
    if (r.IsBound<gameplay::hands::IFireControl>()) fire_ = r.Get<gameplay::hands::IFireControl>();
    Listen(r);
    // Starts the timeout of the first step too: the home window must show up within stepTimeout of
    // this moment.
    stepStarted_ = Now();
    realStart_ = std::chrono::steady_clock::now();
    gameStart_ = GameNow();
}

// The listeners capture this, so their connections are kept in a member for as long as the player
// needs them.
void Autoplayer::Listen(ioc::Resolver& r) {
    connections_.push_back(
        r.Get<levels::PrepareLevel>()->AddListener([this](const levels::LevelRef&) { OnPrepared(); }));
    connections_.push_back(r.Get<levels::LevelStarted>()->AddListener([this] { OnStarted(); }));
    connections_.push_back(
        r.Get<levels::LevelCompleting>()->AddListener([this] { OnEnding("the level-completed window"); }));
    connections_.push_back(
        r.Get<levels::LevelFailing>()->AddListener([this] { OnEnding("the level-failed window"); }));
    connections_.push_back(r.Get<levels::LevelCompleted>()->AddListener([this] { OnResult(true); }));
    connections_.push_back(r.Get<levels::LevelFailed>()->AddListener([this] { OnResult(false); }));
    if (r.IsBound<gameplay::world::EnemyKilled>())
        connections_.push_back(r.Get<gameplay::world::EnemyKilled>()->AddListener([this] {
            // Kills count only between the start of the level and its first ending signal, the
            // same span that gameSeconds covers.
            if (step_ == Step::Play && !levelEnded_) ++level_.kills;
        }));
    connections_.push_back(r.Get<ui::WindowOpened>()->AddListener([this](ui::Window* window) {
        engine::Log::Info("Autoplay saw {} open", window->GetGameObject().Name());
        // Drops the windows that have died since, so the list does not grow with each level
        // played.
        std::erase_if(opened_, [](const engine::Ref<ui::Window>& w) { return !w.IsAlive(); });
        opened_.push_back(engine::Ref<ui::Window>(window));
    }));
}

AutoplayOutcome Autoplayer::Outcome() const {
    if (plan_.outcomes.empty()) return AutoplayOutcome::Complete;
    // attempts_ counts failed attempts as well as completed levels, so a failure also moves on to
    // the next outcome. With complete, fail, restart and attempts_ at 4, the index is 4 % 3 = 1:
    // fail.
    return plan_.outcomes[static_cast<size_t>(attempts_) % plan_.outcomes.size()];
}

void Autoplayer::OnPrepared() {
    if (step_ == Step::Done || completed_ >= plan_.levels) return;
    // Only marks the restart; the key is pressed from Act, in a later Poll. restartedThisLevel_
    // stops a second restart if the level is prepared again, and it is cleared when the result
    // arrives.
    if (Outcome() == AutoplayOutcome::RestartWhileLoading && !restartedThisLevel_) restartPending_ = true;
}

void Autoplayer::OnStarted() {
    // Noted now: the completed sequence moves the provider on before this player hears of it.
    const auto level = levelProvider_->CurrentLevel();
    // Starts from a blank result so that no kills or time of the attempt before leak into this
    // one.
    level_ = LevelResult{};
    level_.number = levelProvider_->CurrentLevelNumber();
    level_.id = level ? fmt::format("{} ({})", level->Config.LevelId, engine::EnumName(level->Order().Type))
                      : "no level";
    level_.attempt = ++attemptsOfLevel_;
    level_.restartedWhileLoading = restartedThisLevel_;
    levelGameStart_ = GameNow();
    levelEnded_ = false;
    endKeyPressed_ = false;
    Expect(Step::Play, "the end of the level");
}

void Autoplayer::OnEnding(const char* window) {
    // The first ending signal wins; a later one for the same level would otherwise stretch its
    // time.
    if (step_ != Step::Play || levelEnded_) return;
    levelEnded_ = true;
    // Taken here and not in OnResult, so the wait at the result window is left out: a start at
    // 12.0 and an ending at 47.5 give 35.5 s.
    level_.gameSeconds = GameNow() - levelGameStart_;
    Expect(Step::Result, window);
}

void Autoplayer::OnResult(bool completed) {
    if (step_ == Step::Done) return;
    level_.completed = completed;
    const std::string line = FormatLevelLine(level_);
    engine::Log::Info("{}", line);
    output_(line);
    totals_.Add(level_);
    // attempts_ runs on through the whole run and picks the outcome, while attemptsOfLevel_
    // returns to 0 once a level is completed. With maxAttempts at 5, the fifth failure in a row
    // stops the run.
    ++attempts_;
    restartedThisLevel_ = false;
    if (completed) {
        ++completed_;
        attemptsOfLevel_ = 0;
    } else if (attemptsOfLevel_ >= plan_.maxAttempts) {
        Stop(fmt::format("Autoplay stopped: level {} failed {} attempts", level_.number, attemptsOfLevel_));
        return;
    }
    Expect(Step::Home, "the home window");
}

// Each change of step restarts the timeout and forgets the tapped window, so the new step may tap
// at once. The text in what ends up in the message if the step times out.
void Autoplayer::Expect(Step step, std::string what) {
    step_ = step;
    expected_ = std::move(what);
    stepStarted_ = Now();
    tapped_ = nullptr;
}

void Autoplayer::Poll(uint64_t frame, engine::input::PointerDevice& device) {
    (void)frame;
    // Releases come first, and each takes the whole frame, so a press and its release never share
    // one and no new press can overwrite the pending one. They also come before the Done check, so
    // something still held can be let go after the run has ended.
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
    // A level is bounded by its cap in game time; the windows by the step timeout.
    if (step_ == Step::Play && GameNow() - levelGameStart_ > plan_.levelCap) {
        Stop(fmt::format("Autoplay stopped: level {}: {} was not completed within {:.0f} s of game time; {}",
                         level_.number, level_.id, plan_.levelCap, view_->Whereabouts()));
        return;
    }
    if (step_ != Step::Play && Now() - stepStarted_ > plan_.stepTimeout) {
        Stop(fmt::format("Autoplay stopped: {} did not come within {:.0f} s at level {}", expected_,
                         plan_.stepTimeout, levelProvider_->CurrentLevelNumber()));
        return;
    }
    Act(device);
}

template <class T>
T* Autoplayer::OpenWindow() const {
    // The builder's list tells which windows exist, opened_ which of them have finished their fade
    // in. A window must be in both, so one that is still arriving gets no tap.
    for (const auto& ref : builder_->CurrentWindows()) {
        auto* window = dynamic_cast<T*>(ref.Get());
        if (!window || window->IsClosing() || window->IsDestroyed()) continue;
        for (const auto& opened : opened_)
            if (opened.Get() == window) return window;
    }
    return nullptr;
}

void Autoplayer::Act(engine::input::PointerDevice& device) {
    // Comes before the switch because the level is still loading: LevelStarted has not yet moved
    // the step to Play.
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
            // Checked only with the home window open again, so the last level's result window has
            // been left before the run finishes.
            if (completed_ >= plan_.levels) {
                Finish();
                return;
            }
            // Anywhere on the screen starts the level.
            Tap(device, ScreenPoint(0.5f, 0.5f));
            return;
        case Step::Play:
            Play(device);
            return;
        case Step::Result:
            PressResultButton(device);
            return;
        case Step::Done:
            return;
    }
}

void Autoplayer::Play(engine::input::PointerDevice& device) {
    const AutoplayOutcome outcome = Outcome();
    const bool played = GameNow() - levelGameStart_ >= plan_.playSeconds;
    // A level meant to fail is not played at all: it idles until playSeconds have passed, then
    // gets the fail key.
    if (outcome == AutoplayOutcome::Fail) {
        PressEndKey(kFailKey, played);
        return;
    }
    if (!view_->HasCharacter()) {
        // Nothing walks this level to its end: only the fallback, when asked for, ends it.
        PressEndKey(kCompleteKey, played && plan_.debugComplete);
        return;
    }
    // Takes the place of both gun and kick. If no debug kill is bound, play goes on in the normal
    // way.
    if (plan_.debugKill && kill_) {
        kill_->KillTarget();
        return;
    }
    // Until the HUD has a fire button the gun is fired as the debug fire key does, each frame it can.
    if (fire_ && fire_->CanFire() && view_->GunHasATarget()) {
        engine::Log::Info("Autoplay fires the gun");
        fire_->Fire();
    }
    if (!view_->LegCanKickATarget()) return;
    const auto at = ViewPointAwayFromWidgets();
    // With every candidate covered the kick is skipped, and the next frame looks again.
    if (!at) return;
    engine::Log::Info("Autoplay taps the view at ({:.0f}, {:.0f}) to kick", at->x, at->y);
    Tap(device, *at);
}

void Autoplayer::PressResultButton(engine::input::PointerDevice& device) {
    ui::Window* window = nullptr;
    std::string action;
    if (auto* failed = OpenWindow<LevelFailedWindow>()) {
        window = failed;
        action = "Restart";
    } else if (auto* completed = OpenWindow<LevelCompletedWindow>()) {
        window = completed;
        action = "Next";
    }
    // The same window is tapped again only after kRetapSeconds: after a tap at 10.0, a call at
    // 10.6 does nothing and one at 11.0 taps again. A different window is tapped without waiting.
    if (!window || (tapped_.Get() == window && Now() - tapAt_ < kRetapSeconds)) return;
    // The action must match the name in the template. If no button has it, nothing is tapped and
    // the step timeout ends the run.
    for (auto* button : window->GetGameObject().GetComponentsInChildren<ui::WindowAction>())
        if (button->action == action) {
            tapped_ = engine::Ref<ui::Window>(window);
            Tap(device, CenterOf(button->GetGameObject()));
            return;
        }
}

void Autoplayer::Tap(engine::input::PointerDevice& device, glm::vec2 at) {
    // Released in the next frame: well within the 0.2 s of a tap.
    device.Press(kFinger, at);
    // Keeps the point for the release in Poll, so the finger goes up where it went down and the
    // press does not turn into a drag.
    release_ = at;
    tapAt_ = Now();
}

void Autoplayer::PressEndKey(const char* key, bool when) {
    // Poll releases the key a frame later, so without endKeyPressed_ it would be pressed again and
    // again until the level ended. OnStarted clears the flag.
    if (!when || endKeyPressed_) return;
    endKeyPressed_ = true;
    PressKey(key);
}

void Autoplayer::PressKey(const char* key) {
    engine::input::Keyboard::Press(key);
    keyDown_ = key;
}

void Autoplayer::Stop(const std::string& reason) {
    // Set first, so that OnPrepared, OnEnding and OnResult ignore signals that still arrive while
    // the application quits.
    step_ = Step::Done;
    engine::Log::Error("{}", reason);
    output_(reason);
    engine::Application::Quit(2);
}

void Autoplayer::Finish() {
    step_ = Step::Done;
    const std::string totals = totals_.Format(levelProvider_->CurrentLevelNumber());
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
    // Covers everything since Inject, home screen and loading included, so its game time can
    // exceed the time in levels given by the totals.
    const std::string speed = FormatSpeed(GameNow() - gameStart_, real);
    engine::Log::Info("{}", totals);
    engine::Log::Info("{}", speed);
    output_(totals);
    output_(speed);
    engine::Application::Quit(0);
}

}  // namespace rumpus::wiring
