#pragma once
#include "game/saves/save_data.h"
#include "ioc/signal.h"

namespace rumpus::saves {

enum class SaveBlockingContext : int32_t { Initial = 0, Tutorial = 1, Reloading = 2 };
enum class SaveBehaviour : int32_t { SaveDisabled = 0, SaveEnabled = 1 };

const char* ToString(SaveBlockingContext context);

// Any code asks for a save; the requests of one frame become one save at the end of that frame.
struct SaveRequested : ioc::Signal<> {};
// Blocks saving for a context, or lifts that block.
struct ChangeSaveBehaviour : ioc::Signal<SaveBehaviour, SaveBlockingContext> {};
// A complete save made at the end of a frame, ready to be packed and written.
struct SaveReady : ioc::Signal<SaveDataPtr> {};

}  // namespace rumpus::saves
