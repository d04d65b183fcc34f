#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

// A toggle: a click flips isOn (and raises onValueChanged); its graphic (the check mark) shows
// while it is on.
class Toggle final : public Selectable, public IPointerClickHandler {
  public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    // Changes the state without raising onValueChanged (showing a stored setting).
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEventData& e) override;

    // "graphic" is an object path in the same data.
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void ShowState();
    bool isOn_ = false;
};

}  // namespace engine::ui
