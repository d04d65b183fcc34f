#pragma once
// Scene components fed by the localization: labels, the loading tip and font substitution.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/configs/localization/system_language.h"

namespace engine::ui {
class Font;
}

namespace rumpus::configs {

// Fonts to use instead of others for scripts the default font lacks.
class LocalizedFontsView : public engine::Component {
  public:
    struct FontSubstitution {
        std::shared_ptr<engine::ui::Font> Font;
        std::shared_ptr<engine::ui::Font> CyrillicFont;
    };
    std::vector<FontSubstitution> fonts;

    // The font to draw `font` with in the current language.
    std::shared_ptr<engine::ui::Font> GetLocalizedFont(const std::shared_ptr<engine::ui::Font>& font) const;
    // ... and in a given language (only English is played today, so only this shows the other scripts).
    std::shared_ptr<engine::ui::Font> GetLocalizedFont(const std::shared_ptr<engine::ui::Font>& font,
                                                       SystemLanguage language) const;
    // The first one in the open scenes, or nullptr.
    static LocalizedFontsView* FindInScenes();
    // "fonts": [{"Font": "DejaVuSans", "CyrillicFont": "DejaVuSansCondensed"}, ...]
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

// A label showing the text of its key, in the substituted font when there is one.
class LocalizedText : public engine::Component {
  public:
    std::string key;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;
};

// Shows a random "loadingTip…" text once the localization is ready, looking every
// kCheckInterval seconds of game time. Its own frame update is its clock: it also runs in scenes
// opened without the application, where nothing hands out the engine's routines.
class LoadingTipView : public engine::Component {
  public:
    static constexpr double kCheckInterval = 0.25;

  protected:
    void Start() override;
    void Update() override;

  private:
    // Looks now and sets the next look.
    void Check();
    // True once the tip is shown (or there is none to show).
    bool TryShow();

    bool waiting_ = false;
    double nextCheck_ = 0.0;
};

// A note for editors; no behaviour.
class LocalizationHint : public engine::Component {
  public:
    std::string localizationKeyHint;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

}  // namespace rumpus::configs
