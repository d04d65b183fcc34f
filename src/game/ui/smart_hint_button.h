#pragma once
// A button with a hint bubble that pops up when the button has something to say (a reward is
// ready, an offer is open). Subclasses decide when: they subscribe to what they watch when the
// view starts, unsubscribe when it goes, and call TryShow / TryHide.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/core/framework/view.h"

namespace rumpus::ui {

class SmartHintButton : public core::View {
  public:
    engine::Ref<engine::Transform> hint;

    void TryShow();
    void TryHide();
    bool IsActive() const { return active_; }

    // Fields: hint (object path).
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    virtual void OnClick() = 0;
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    // After the hint has been shown.
    virtual void Init() = 0;

    void ViewStarted() override;
    void OnDestroy() override;

  private:
    bool active_ = false;
    engine::tween::Tween pop_;
};

}  // namespace rumpus::ui
