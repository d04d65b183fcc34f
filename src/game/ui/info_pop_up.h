#pragma once
// A short message over everything: shown for `lifetime` seconds of real time, then closed. A
// second pop-up with the same text while one is open is dropped.
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/ui/window.h"

namespace rumpus::ui {

struct InfoPopUpOptions : IWindowOptions {
    InfoPopUpOptions() = default;
    explicit InfoPopUpOptions(std::string text) : Text(std::move(text)) {}
    std::string Text;
};

class InfoPopUp final : public OptionsWindow<InfoPopUpOptions> {
  public:
    engine::Ref<engine::ui::Text> text;
    float lifetime = 3.0f;

    bool IsPopup() const override { return true; }
    // Fields: text (object path of the label), lifetime, plus the Window fields.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Prepare() override;
};

}  // namespace rumpus::ui
