/*
 * Sums the counts and drives the badge's label and scale from the total. Set compares the new
 * visibility with shown_, and only a change between zero and non-zero starts a tween.
 */
#include "game/ui/notification_icon.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"

namespace rumpus::ui {

void NotificationIcon::Awake() { shown_ = GetGameObject().ActiveSelf(); }

void NotificationIcon::ShowText() {
    auto* label = GetGameObject().GetComponentInChildren<engine::ui::Text>(true);
    const std::string text = std::to_string(value_);
    if (label && label->GetText() != text) label->SetText(text);
}

void NotificationIcon::Set(const std::string& key, int64_t count) {
    // Dropping the key's old entry makes the count replace it: "a" 2 followed by "a" 5 totals 5,
    // not 7.
    std::erase_if(counts_, [&](const auto& pair) { return pair.first == key; });
    counts_.emplace_back(key, count);
    value_ = 0;
    for (const auto& [k, c] : counts_) value_ += c;
    const bool show = value_ != 0;
    ShowText();
    // The label is already up to date here; a change from 3 to 4 must not replay the pop.
    if (show == shown_) return;
    shown_ = show;
    auto& t = GetTransform();
    pop_.Kill();
    if (show) {
        GetGameObject().SetActive(true);
        t.SetLocalScale(glm::vec3(0.0f));
        pop_ = engine::tween::Scale(t, 1.0f, 0.2).SetEase(engine::tween::Ease::OutBack);
    } else {
        pop_ = engine::tween::Scale(t, 0.0f, 0.2);  // the object stays active
    }
}

// The counts stay, so the next Set with a non-zero total pops the badge in again.
void NotificationIcon::QuickHide() {
    pop_.Kill();
    shown_ = false;
    GetGameObject().SetActive(false);
}

}  // namespace rumpus::ui
