#pragma once
// The level signals. PrepareLevel and LevelReadyToStart carry the level; LevelEnded comes at the
// start of every end of play (completing, failing, restarting).
#include <memory>

#include "game/levels/level.h"
#include "ioc/signal.h"

namespace rumpus::levels {

using LevelRef = std::shared_ptr<const Level>;

struct PrepareLevel : ioc::Signal<LevelRef> {};
struct LevelReadyToStart : ioc::Signal<LevelRef> {};
struct LevelStarted : ioc::Signal<> {};
struct LevelCompleting : ioc::Signal<> {};
struct LevelCompleted : ioc::Signal<> {};
struct LevelFailing : ioc::Signal<> {};
struct LevelFailed : ioc::Signal<> {};
struct LevelEnded : ioc::Signal<> {};
struct LevelRestarting : ioc::Signal<> {};
struct SwitchingToHome : ioc::Signal<> {};
struct SwitchingToGame : ioc::Signal<> {};
struct SkippingHome : ioc::Signal<> {};

}  // namespace rumpus::levels
