/*
 * Writes the label a single time, at Awake, so prefix must be set by then and a later change to it
 * does not show.
 */
#include "game/core/helpers/version_indicator.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"

namespace rumpus::core {

void VersionIndicator::Load(const nlohmann::json& fields, engine::LoadContext&) {
    engine::ReadField(fields, "prefix", prefix);
}

void VersionIndicator::Awake() {
    if (auto* text = GetComponent<engine::ui::Text>()) {
        text->SetText(prefix + engine::Application::Version());
        return;
    }
    // A missing text costs only the label.
    engine::Log::Warning("VersionIndicator on '{}' has no text to write to", GetGameObject().Name());
}

}  // namespace rumpus::core
