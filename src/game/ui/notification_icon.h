#pragma once
// A badge with a number: the total of counts kept per key (several sources may each add theirs).
// It pops in when the total becomes non-zero and shrinks away when it returns to zero.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace rumpus::ui {

class NotificationIcon final : public engine::Component {
  public:
    void Set(const std::string& key, int64_t count);
    void SetValue(int64_t value) { Set("_", value); }
    int64_t Value() const { return value_; }
    bool Shown() const { return shown_; }
    // Deactivates the badge at once.
    void QuickHide();

  protected:
    void Awake() override;

  private:
    void ShowText();
    std::vector<std::pair<std::string, int64_t>> counts_;
    int64_t value_ = 0;
    bool shown_ = false;
    engine::tween::Tween pop_;
};

}  // namespace rumpus::ui
