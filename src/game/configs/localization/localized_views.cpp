/*
 * Puts localized text and fonts into scene components. A label resolves its key once, when it
 * starts, then passes its font through the first LocalizedFontsView in the open scenes; without
 * such a view it keeps its own font. The loading tip may start before the texts are ready, so it
 * repeats its check from the frame update until one succeeds. Nothing here writes a text again
 * afterwards, so a later language change does not reach components that have already started.
 */
#include "game/configs/localization/localized_views.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/template_loader.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "game/configs/localization/l10n.h"

namespace rumpus::configs {

std::shared_ptr<engine::ui::Font> LocalizedFontsView::GetLocalizedFont(
    const std::shared_ptr<engine::ui::Font>& font) const {
    return GetLocalizedFont(font, L10n::Current());
}

std::shared_ptr<engine::ui::Font> LocalizedFontsView::GetLocalizedFont(
    const std::shared_ptr<engine::ui::Font>& font, SystemLanguage language) const {
    // Entries match by pointer, not by font name, and the first match decides: a later entry for
    // the same font is ignored even if the first has no Cyrillic font.
    for (const auto& substitution : fonts) {
        if (substitution.Font != font) continue;
        return IsCyrillic(language) && substitution.CyrillicFont ? substitution.CyrillicFont : font;
    }
    return font;
}

LocalizedFontsView* LocalizedFontsView::FindInScenes() {
    return engine::GameObject::FindFirstInScenes<LocalizedFontsView>();
}

void LocalizedFontsView::Load(const nlohmann::json& fields, engine::LoadContext&) {
    // Loading again replaces the list instead of adding to it.
    fonts.clear();
    for (const auto& entry : fields.value("fonts", nlohmann::json::array())) {
        FontSubstitution substitution;
        // "Font" is required, as at() throws without it. A missing "CyrillicFont" leaves a null
        // pointer, which the lookup takes as keeping the original font.
        substitution.Font = engine::ui::Font::Load(entry.at("Font").get<std::string>());
        if (entry.contains("CyrillicFont"))
            substitution.CyrillicFont = engine::ui::Font::Load(entry["CyrillicFont"].get<std::string>());
        fonts.push_back(std::move(substitution));
    }
}

void LocalizedText::Load(const nlohmann::json& fields, engine::LoadContext&) {
    engine::ReadField(fields, "key", key);
}

void LocalizedText::Start() {
    auto* text = GetComponent<engine::ui::Text>();
    if (!text) {
        engine::Log::Warning("LocalizedText '{}' on '{}' has no text to write to", key,
                             GetGameObject().Name());
        return;
    }
    text->SetText(L10n::Localize(key));
    if (auto* fontsView = LocalizedFontsView::FindInScenes(); fontsView && text->font)
        text->font = fontsView->GetLocalizedFont(text->font);
}

void LoadingTipView::Start() {
    // Clears whatever text the scene was saved with, so it does not show while the tip is awaited.
    if (auto* text = GetComponent<engine::ui::Text>()) text->SetText("");
    Check();
}

void LoadingTipView::Update() {
    // The tolerance of the engine's timed waits: a sum of frame steps lands just short.
    if (waiting_ && engine::Time::GameTime() >= nextCheck_ - 1e-9) Check();
}

void LoadingTipView::Check() {
    // Once TryShow returns true, Update stops checking, so the tip is drawn once and stays. After
    // a failed look at 10.0 the next comes at 10.25, counted from this look and not from the
    // planned time.
    waiting_ = !TryShow();
    nextCheck_ = engine::Time::GameTime() + kCheckInterval;
}

bool LoadingTipView::TryShow() {
    if (!L10n::IsReady()) return false;
    auto keys = L10n::GetAllWithPrefix("loadingTip");
    // No tips counts as done, which ends the polling. It also has to come before the draw below,
    // which needs at least one key to pick from.
    if (keys.empty()) return true;
    auto& key = keys[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(keys.size())))];
    if (auto* text = GetComponent<engine::ui::Text>()) text->SetText(L10n::Localize(key));
    return true;
}

void LocalizationHint::Load(const nlohmann::json& fields, engine::LoadContext&) {
    engine::ReadField(fields, "localizationKeyHint", localizationKeyHint);
}

}  // namespace rumpus::configs
