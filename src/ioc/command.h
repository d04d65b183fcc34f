#pragma once
// A unit of flow work bound to a signal. Each dispatch makes a fresh instance, injects it with the
// dispatch arguments and services, then calls Execute().
#include <memory>

#include "ioc/injectable.h"

namespace ioc {

namespace detail {
class CommandSequence;
}

class Command : public Injectable {
  public:
    virtual void Execute() = 0;

    // Keeps this command, and the sequence it belongs to, waiting after Execute() returns.
    // The waiting command is owned by its sequence until it is released or its binder goes.
    void Retain();
    // Ends a retained command. Called after Execute() returned, the sequence goes on inside this
    // call and the command may be destroyed before it returns: touch nothing of it afterwards.
    // An exception from a command started here propagates out of this call.
    // Called inside Execute(), the sequence goes on once Execute() returns. A second call is ignored.
    void Release();
    bool IsRetained() const { return retained_; }

  private:
    friend class detail::CommandSequence;
    std::shared_ptr<detail::CommandSequence> sequence_;  // set while waiting after Execute()
    bool executing_ = false;
    bool retained_ = false;
    bool finished_ = false;
};

}  // namespace ioc
