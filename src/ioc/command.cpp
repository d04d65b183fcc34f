#include "ioc/command.h"

#include "ioc/command_sequence.h"

namespace ioc {

void Command::Retain() {
    if (finished_) return;
    retained_ = true;
}

void Command::Release() {
    if (!retained_ || finished_) return;
    retained_ = false;
    finished_ = true;
    if (executing_) return;
    // Local, not a member: the sequence may destroy this command before it returns.
    std::shared_ptr<detail::CommandSequence> sequence = std::move(sequence_);
    if (sequence) sequence->OnReleased(*this);
}

}  // namespace ioc
