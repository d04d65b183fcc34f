#pragma once
// Wires a template's button to a handler of its window by name ("Close", "Next"...): the
// template says which, so no code has to search the tree for its buttons.
#include <string>

#include "engine/core/component.h"

namespace rumpus::ui {

class WindowAction final : public engine::Component {
  public:
    std::string action;

    // Fields: action.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
};

}  // namespace rumpus::ui
