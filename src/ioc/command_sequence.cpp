/*
 * Runs the commands of one dispatch, each made, injected and executed in turn. Injection looks at
 * the dispatch arguments first and then at the container. A command that retains itself is kept in
 * the waiting list; in sequence mode the loop stops there, and its release re-enters the loop at
 * the next command.
 */
#include "ioc/command_sequence.h"

#include <algorithm>

#include "ioc/injector.h"

namespace ioc::detail {

namespace {

// Lays the dispatch arguments over the container; named requests always go to the container.
class ArgumentResolver : public Resolver {
  public:
    ArgumentResolver(Injector& injector, const DispatchArguments& arguments)
        : injector_(injector), arguments_(arguments) {}

    Injector& Container() override { return injector_; }

    std::shared_ptr<void> ResolveErased(const std::type_info& type, std::string_view name) override {
        if (name.empty()) {
            if (const auto* argument = arguments_.Find(type)) return *argument;
        }
        return injector_.ResolveErased(type, name);
    }

    bool IsBoundErased(const std::type_info& type, std::string_view name) override {
        // Must follow the same lookup order as ResolveErased, so that whatever is reported as
        // bound by argument can also be resolved.
        return (name.empty() && arguments_.Find(type) != nullptr) || injector_.IsBoundErased(type, name);
    }

  private:
    Injector& injector_;
    const DispatchArguments& arguments_;
};

}  // namespace

CommandSequence::CommandSequence(Injector& injector, std::shared_ptr<const CommandList> commands,
                                 bool inSequence, DispatchArguments arguments)
    : injector_(injector),
      commands_(std::move(commands)),
      inSequence_(inSequence),
      arguments_(std::move(arguments)) {}

void CommandSequence::Continue() {
    std::shared_ptr<CommandSequence> self = shared_from_this();
    while (!abandoned_ && next_ < commands_->size()) {
        std::shared_ptr<Command> command;
        try {
            // The index moves on before the command runs, so a resumed loop never repeats one: if
            // the second of three commands waits, next_ is 2 and its release starts the third.
            command = (*commands_)[next_++]();
            ArgumentResolver resolver(injector_, arguments_);
            command->Inject(resolver);
            command->PostConstruct();
            // While this is set, Release() only clears the retained mark; the loop below sees that
            // and goes on, instead of being re-entered from inside Execute().
            command->executing_ = true;
            command->Execute();
            command->executing_ = false;
        } catch (...) {
            if (command) command->executing_ = false;
            abandoned_ = true;
            throw;
        }
        // Execute() may itself have caused the sequence to be abandoned; then even a retained
        // command is dropped, and marking it finished makes a later Release() do nothing.
        if (!command->retained_ || abandoned_) {
            command->finished_ = true;
            continue;
        }
        command->sequence_ = self;
        waiting_.push_back(std::move(command));
        if (inSequence_) return;
    }
}

void CommandSequence::Abandon() {
    abandoned_ = true;
    // Moved out first: a command's destructor may reach this sequence again.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& command : waiting) {
        // Marked finished before the link is cut, which breaks the ownership cycle between command
        // and sequence.
        command->finished_ = true;
        command->sequence_.reset();
    }
}

void CommandSequence::OnReleased(Command& command) {
    auto it = std::find_if(
        waiting_.begin(), waiting_.end(),
        [&command](const std::shared_ptr<Command>& waiting) { return waiting.get() == &command; });
    if (it == waiting_.end()) return;
    // Kept until the rest has started, as the caller is still inside its Release().
    std::shared_ptr<Command> released = std::move(*it);
    waiting_.erase(it);
    // Out of sequence there is nothing to resume, as the loop did not stop for this command.
    if (inSequence_) Continue();
}

}  // namespace ioc::detail
