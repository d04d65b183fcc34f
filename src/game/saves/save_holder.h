#pragma once
// A one-slot mailbox for the save chosen at start-up: set once, taken once.
#include <functional>
#include <stdexcept>

#include "game/saves/save_data.h"

namespace rumpus::saves {

// Hands the save chosen at start-up to the one service that applies it.
class SaveHolder {
  public:
    using Receiver = std::function<void(SaveDataPtr)>;

    // Hands the save to the receiver now if one is set, else when it is set. Each set save is
    // taken once.
    void Retrieve(Receiver receiver);
    // Throws std::logic_error when a save is already waiting to be taken.
    void SetSave(SaveDataPtr save);
    void MakeSnapshot(SaveDataPtr save) { snapshot_ = std::move(save); }
    // Sets the snapshot again and forgets it; throws std::logic_error without one.
    void RestoreSnapshot();

  private:
    SaveDataPtr waiting_;
    Receiver receiver_;
    SaveDataPtr snapshot_;
};

}  // namespace rumpus::saves
