#pragma once
// Errors of the container and its flow machinery. All of them are programming or wiring faults.
#include <stdexcept>
#include <string>

namespace ioc {

// A request the container cannot satisfy: no binding, a binding without target, a runaway chain.
class BindingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A context used out of its life cycle (for example started twice).
class ContextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace ioc
