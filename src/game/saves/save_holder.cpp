/*
 * Passes a save from SetSave to Retrieve in either order: the side that comes first leaves its
 * value here, and the other completes the hand-over before returning.
 */
#include "game/saves/save_holder.h"

namespace rumpus::saves {

void SaveHolder::Retrieve(Receiver receiver) {
    if (waiting_) {
        // The slot is emptied before the call, so the receiver may already set another save.
        auto save = std::move(waiting_);
        waiting_.reset();
        receiver(std::move(save));
        return;
    }
    receiver_ = std::move(receiver);
}

void SaveHolder::SetSave(SaveDataPtr save) {
    if (waiting_) throw std::logic_error("The save holder already holds a save that was not taken");
    if (receiver_) {
        auto receiver = std::move(receiver_);
        receiver_ = nullptr;
        receiver(std::move(save));
        return;
    }
    waiting_ = std::move(save);
}

void SaveHolder::RestoreSnapshot() {
    if (!snapshot_) throw std::logic_error("Trying to restore null snapshot!");
    auto snapshot = std::move(snapshot_);
    snapshot_.reset();
    SetSave(std::move(snapshot));
}

}  // namespace rumpus::saves
