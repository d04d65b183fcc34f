#pragma once
// The run of one dispatch: fresh commands, started one after another. In sequence, a retained
// command holds the rest back until it is released; otherwise all start at once.
// A waiting command and its sequence own each other until the release, so neither can vanish
// while a callback still has to release it; once everything has ended nothing holds either.
// A sequence still waiting when its binder goes is abandoned by the binder.
#include <cstddef>
#include <memory>
#include <vector>

#include "ioc/command.h"
#include "ioc/dispatch_arguments.h"

namespace ioc {

class Injector;

namespace detail {

using CommandFactory = std::shared_ptr<Command> (*)();
using CommandList = std::vector<CommandFactory>;

class CommandSequence : public std::enable_shared_from_this<CommandSequence> {
  public:
    CommandSequence(Injector& injector, std::shared_ptr<const CommandList> commands, bool inSequence,
                    DispatchArguments arguments);

    // Starts the commands. An exception from making, injecting or executing one abandons the
    // sequence (no further command starts) and propagates.
    void Start() { Continue(); }
    void OnReleased(Command& command);
    // Starts nothing more and drops the waiting commands unreleased (a later Release() of one that
    // is still held elsewhere does nothing).
    void Abandon();

    std::size_t WaitingCount() const { return waiting_.size(); }

  private:
    void Continue();

    Injector& injector_;
    std::shared_ptr<const CommandList> commands_;
    bool inSequence_;
    DispatchArguments arguments_;
    std::size_t next_ = 0;
    bool abandoned_ = false;
    std::vector<std::shared_ptr<Command>> waiting_;
};

}  // namespace detail
}  // namespace ioc
