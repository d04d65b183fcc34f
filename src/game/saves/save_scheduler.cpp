/*
 * Gathers save requests during a frame and makes at most one save from them in the late update.
 * Listeners only set a flag or change the list of blockers; OnLateUpdate is where both are read
 * and the save is created and sent out. Inject must run before PostConstruct, which uses the
 * injected signals.
 */
#include "game/saves/save_scheduler.h"

#include <algorithm>

#include "engine/log/log.h"

namespace rumpus::saves {

const char* ToString(SaveBlockingContext context) {
    switch (context) {
        case SaveBlockingContext::Initial:
            return "Initial";
        case SaveBlockingContext::Tutorial:
            return "Tutorial";
        case SaveBlockingContext::Reloading:
            return "Reloading";
    }
    return "Unknown";
}

SaveScheduler::~SaveScheduler() {
    // The late-update callback holds this, so it must not outlive the scheduler. Both are null if
    // setup never ran.
    if (coroutines_ && lateUpdate_) coroutines_->StopAction(lateUpdate_);
}

void SaveScheduler::Inject(ioc::Resolver& r) {
    saveRequested_ = r.Get<SaveRequested>();
    coroutines_ = r.Get<core::ICoroutineProvider>();
    changeSaveBehaviour_ = r.Get<ChangeSaveBehaviour>();
    saveReady_ = r.Get<SaveReady>();
    saver_ = r.Get<ISaver>();
}

void SaveScheduler::PostConstruct() {
    requestConnection_ = saveRequested_->AddListener([this] { frameSaveRequested_ = true; });
    behaviourConnection_ =
        changeSaveBehaviour_->AddListener([this](SaveBehaviour behaviour, SaveBlockingContext context) {
            OnChangeSaveBehaviour(behaviour, context);
        });
    lateUpdate_ = coroutines_->PerformOnLateUpdate([this] { OnLateUpdate(); });
}

void SaveScheduler::OnLateUpdate() {
    if (!frameSaveRequested_) return;
    // Cleared before the blocker test, so a request in a blocked frame is dropped, not postponed.
    // A request raised while the save is being made sets the flag again for a later update.
    frameSaveRequested_ = false;
    if (!saveBlockers_.empty()) return;
    saveReady_->Dispatch(saver_->CreateSave());
}

void SaveScheduler::OnChangeSaveBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) {
    if (behaviour == SaveBehaviour::SaveDisabled) {
        saveBlockers_.push_back(context);
        return;
    }
    const auto it = std::find(saveBlockers_.begin(), saveBlockers_.end(), context);
    if (it == saveBlockers_.end()) {
        engine::Log::Warning("trying to remove {} blocking context when it wasn't blocking!",
                             ToString(context));
        return;
    }
    // Removes one entry only: a context disabled twice must be enabled twice before saving
    // resumes.
    saveBlockers_.erase(it);
}

}  // namespace rumpus::saves
