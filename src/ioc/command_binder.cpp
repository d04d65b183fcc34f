/*
 * Turns a signal dispatch into a running sequence of commands. A binding collects command
 * factories, and Run hands them with the dispatch arguments to a new sequence, which the binder
 * tracks only weakly. A finished sequence thus frees itself, while one still waiting can be found
 * and abandoned when the binder goes.
 */
#include "ioc/command_binder.h"

namespace ioc {

CommandBinding::CommandBinding(Injector& injector, CommandBinder& binder, std::type_index signalType)
    : injector_(injector),
      binder_(binder),
      signalType_(signalType),
      commands_(std::make_shared<const detail::CommandList>()) {}

CommandBinding& CommandBinding::InSequence() {
    inSequence_ = true;
    return *this;
}

CommandBinding& CommandBinding::Once() {
    once_ = true;
    return *this;
}

void CommandBinding::Append(detail::CommandFactory factory, std::string name) {
    auto commands = std::make_shared<detail::CommandList>(*commands_);
    commands->push_back(factory);
    commands_ = std::move(commands);
    commandNames_.push_back(std::move(name));
}

void CommandBinding::Run(DispatchArguments arguments) {
    // Removed even when the command list is empty, so a Once binding is used up by its first
    // dispatch either way.
    if (once_) binder_.Unbind(signalType_);
    if (commands_->empty()) return;
    auto sequence =
        std::make_shared<detail::CommandSequence>(injector_, commands_, inSequence_, std::move(arguments));
    // Tracked before it starts, so a binder destroyed by one of the commands can still abandon
    // this sequence.
    binder_.Track(sequence);
    sequence->Start();
}

CommandBinder::~CommandBinder() {
    // No dispatch may start a sequence while the waiting ones are dropped (a command's destructor
    // may dispatch).
    for (auto& [type, binding] : bindings_) binding->connection_.Disconnect();
    bindings_.clear();
    const auto sequences = std::move(sequences_);
    for (const auto& weak : sequences) {
        if (auto sequence = weak.lock()) sequence->Abandon();
    }
}

void CommandBinder::Track(const std::shared_ptr<detail::CommandSequence>& sequence) {
    // Pruning at each new run keeps the list from growing with sequences that have already ended.
    std::erase_if(sequences_, [](const auto& weak) { return weak.expired(); });
    sequences_.push_back(sequence);
}

void CommandBinder::Unbind(std::type_index signalType) {
    auto it = bindings_.find(signalType);
    if (it == bindings_.end()) return;
    // Explicitly: a dispatch in progress still holds the binding, and a nested dispatch must not run it.
    it->second->connection_.Disconnect();
    bindings_.erase(it);
}

CommandBinding* CommandBinder::Find(std::type_index key) {
    auto it = bindings_.find(key);
    return it == bindings_.end() ? nullptr : it->second.get();
}

CommandBinding& CommandBinder::Store(std::type_index key, std::shared_ptr<CommandBinding> binding) {
    // The reference is taken first because the move below empties the pointer; the binding object
    // itself stays where it is.
    CommandBinding& stored = *binding;
    bindings_[key] = std::move(binding);
    return stored;
}

}  // namespace ioc
