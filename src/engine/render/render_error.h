#pragma once
#include <stdexcept>

namespace engine::render {

// A window, context, shader or image operation that could not be carried out.
class RenderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::render
