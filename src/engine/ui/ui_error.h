#pragma once
#include <stdexcept>

namespace engine::ui {

// Bad UI data (an unknown enum name in a scene, a missing sprite).
class UiError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::ui
