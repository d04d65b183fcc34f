/*
 * Hooks a trigger source's OnEnter and, on the first entry, makes the current camera follow the
 * character's model. Load may name the source by path; failing that, ViewStarted takes the one on
 * this object. The callback captures this, so OnDestroy clears it if it has not fired.
 */
#include "game/gameplay/character/cameras/switch_camera_to_player_model.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::cameras {

void SwitchCameraToPlayerModel::Inject(ioc::Resolver& r) {
    controller_ = core::LazyInject<GameCamerasController>(r);
    if (r.IsBound<ICameraSubject>()) character_ = r.Get<ICameraSubject>();
}

void SwitchCameraToPlayerModel::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    if (auto it = fields.find("source"); it != fields.end() && it->is_string())
        source_ = ctx.Require(it->get<std::string>()).GetComponent<core::TriggerSource>();
}

void SwitchCameraToPlayerModel::ViewStarted() {
    if (!source_) source_ = GetComponent<core::TriggerSource>();
    if (auto* source = source_.Get()) source->OnEnter = [this](engine::physics::Collider&) { OnEnter(); };
}

void SwitchCameraToPlayerModel::OnEnter() {
    if (fired_) return;
    // Set before the model is looked up, so an entry while there is no model uses up the trigger
    // too.
    fired_ = true;
    if (auto* source = source_.Get()) source->OnEnter = nullptr;
    auto* model = character_ ? character_->Model() : nullptr;
    if (!model) return;
    try {
        // Only the follow target changes; the rig keeps its look-at target.
        if (auto* camera = controller_.Value().CurrentCamera(); camera && camera->Camera())
            camera->Camera()->SetFollow(model);
    } catch (const std::exception& e) {
        engine::Log::Error("The camera cannot follow the character's model: {}", e.what());
    }
}

void SwitchCameraToPlayerModel::OnDestroy() {
    // Once fired, the callback slot is left alone, as another user may have filled it since.
    if (auto* source = source_.Get(); source && !fired_) source->OnEnter = nullptr;
    View::OnDestroy();
}

}  // namespace rumpus::gameplay::cameras
