#pragma once
// A button that passes on only its first click (a purchase, a "next" that starts a flow) until
// ResetButton allows the next one.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace rumpus::ui {

class OneClickButton final : public engine::Component {
  public:
    engine::Event<> onClick;
    void ResetButton() { clicked_ = false; }
    bool Clicked() const { return clicked_; }

  protected:
    void Awake() override;

  private:
    void Click();
    bool clicked_ = false;
};

}  // namespace rumpus::ui
