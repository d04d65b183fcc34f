/*
 * Turns the level signals into one current state and tells listeners when it changes. Inject must
 * run before PostConstruct, which subscribes to the signals it fetched. Completing and Failing
 * wait for the next frame, while the other signals set the state at once.
 */
#include "game/levels/level_state_tracker.h"

#include "engine/async/main_thread.h"
#include "engine/log/log.h"

namespace rumpus::levels {

LevelStateTracker::LevelStateTracker()
    : LevelStateTracker([](std::function<void()> action) { engine::MainThread::Post(std::move(action)); }) {}

LevelStateTracker::LevelStateTracker(NextFrame nextFrame) : nextFrame_(std::move(nextFrame)) {}

void LevelStateTracker::Inject(ioc::Resolver& r) {
    prepareLevel_ = r.Get<PrepareLevel>();
    levelReadyToStart_ = r.Get<LevelReadyToStart>();
    levelStarted_ = r.Get<LevelStarted>();
    levelCompleting_ = r.Get<LevelCompleting>();
    levelFailing_ = r.Get<LevelFailing>();
    levelCompleted_ = r.Get<LevelCompleted>();
    levelFailed_ = r.Get<LevelFailed>();
}

void LevelStateTracker::PostConstruct() {
    // The listeners capture this, so their connections are kept in a member and end with the
    // tracker.
    connections_.emplace_back(
        prepareLevel_->AddListener([this](const LevelRef&) { SetStateTo(LevelState::Preparing); }));
    connections_.emplace_back(
        levelReadyToStart_->AddListener([this](const LevelRef&) { SetStateTo(LevelState::Prepared); }));
    connections_.emplace_back(levelStarted_->AddListener([this] { SetStateTo(LevelState::Started); }));
    connections_.emplace_back(
        levelCompleting_->AddListener([this] { SetStateNextFrame(LevelState::Completing); }));
    connections_.emplace_back(levelFailing_->AddListener([this] { SetStateNextFrame(LevelState::Failing); }));
    connections_.emplace_back(levelCompleted_->AddListener([this] { SetStateTo(LevelState::Completed); }));
    connections_.emplace_back(levelFailed_->AddListener([this] { SetStateTo(LevelState::Failed); }));
}

void LevelStateTracker::SetStateNextFrame(LevelState target) {
    // A fail raises the counter from 0 to 1 and a PrepareLevel in the same frame raises it to 2,
    // so the queued Failing compares 2 with 1 and is dropped.
    const uint64_t asked = ++*transitions_;
    // The queued action may outlive the tracker; a failed lock tells it that this is gone before
    // it touches any member.
    std::weak_ptr<uint64_t> transitions = transitions_;
    nextFrame_([this, transitions, asked, target] {
        auto alive = transitions.lock();
        if (!alive || *alive != asked) return;
        SetStateTo(target);
    });
}

void LevelStateTracker::SetStateTo(LevelState target) {
    // Counted even when the state stays the same, so a repeated signal also cancels a waiting end
    // state.
    ++*transitions_;
    const LevelState old = currentState_;
    // Stored before the dispatch, so listeners that ask for CurrentState already see the new
    // state.
    currentState_ = target;
    if (target != old) stateChanged_.Dispatch(old, target);
    engine::Log::Info("State change to <color=blue>{0}</color>", engine::EnumName(currentState_));
}

}  // namespace rumpus::levels
