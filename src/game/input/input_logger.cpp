/*
 * Subscribes to the input provider's pointer and drag events and writes a log line for those whose
 * flags are on. Load fills the flags, ViewStarted makes all the subscriptions whatever the flags
 * say, and OnDestroy drops them.
 */
#include "game/input/input_logger.h"

#include "engine/core/field_table.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"

namespace rumpus::input {

void InputLogger::ViewStarted() {
    auto& p = *inputProvider_;
    // The allowed check runs at each event rather than at subscription, so a flag switched while
    // running takes effect at once. The text is captured as a bare pointer, so pass string
    // literals or something that lives as long.
    auto point = [this](PointerEvent& event, const char* text, auto allowed) {
        connections_.emplace_back(event.AddListener([text, allowed](glm::vec2 at) {
            if (allowed())
                engine::Log::Info("<color=green>Input:</color> {} at position: {}", text, VectorText(at));
        }));
    };
    // The same for events that carry a DragInfo, logged through its ToString.
    auto drag = [this](DragEvent& event, const char* text, auto allowed) {
        connections_.emplace_back(event.AddListener([text, allowed](const DragInfo& info) {
            if (allowed())
                engine::Log::Info("<color=green>Input:</color> {}, info: {}", text, info.ToString());
        }));
    };
    point(p.OnTap(), "Tap", [this] { return logTap; });
    point(p.OnPointerDown(), "Pointer down", [this] { return logPointer; });
    // Moves need both flags: logPointerMove without logPointer logs nothing. Drag moves depend on
    // logDrag in the same way.
    point(p.OnPointerMove(), "Pointer move", [this] { return logPointer && logPointerMove; });
    point(p.OnPointerUp(), "Pointer up", [this] { return logPointer; });
    drag(p.OnDragStart(), "Drag start event", [this] { return logDrag; });
    drag(p.OnDrag(), "Drag event", [this] { return logDrag && logDragMove; });
    drag(p.OnDragEnd(), "Drag end event", [this] { return logDrag; });
}

// The stored lambdas reach the flags through this, so the connections are released here and no
// event can call into a destroyed view.
void InputLogger::OnDestroy() {
    View::OnDestroy();
    connections_.clear();
}

void InputLogger::Load(const nlohmann::json& fields, engine::LoadContext&) {
    static const engine::FieldTable<InputLogger> table{{"logTap", &InputLogger::logTap},
                                                       {"logPointer", &InputLogger::logPointer},
                                                       {"logPointerMove", &InputLogger::logPointerMove},
                                                       {"logDrag", &InputLogger::logDrag},
                                                       {"logDragMove", &InputLogger::logDragMove}};
    table.Read(fields, *this);
}

}  // namespace rumpus::input
