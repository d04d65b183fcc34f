/*
 * Switches the level's phase camera through a lazily resolved controller, then aims the new camera
 * at the character if one is bound. The home and end switches finish inside Execute. The game
 * switch retains itself and leaves its release to the action it queues with the controller.
 */
#include "game/gameplay/character/cameras/camera_commands.h"

#include "engine/core/enum_names.h"
#include "engine/log/log.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::cameras {

void CameraSwitchCommand::Inject(ioc::Resolver& r) {
    controller_ = core::LazyInject<GameCamerasController>(r);
    if (r.IsBound<ICameraSubject>()) character_ = r.Get<ICameraSubject>();
}

VirtualCamera* CameraSwitchCommand::Switch(CameraType type) {
    // An exception from resolving the controller or from switching becomes an error line and
    // nullptr, so callers only test the pointer.
    try {
        auto& controller = controller_.Value();
        controller.SwitchCameraTo(type);
        if (auto* camera = controller.CurrentCamera()) return camera;
    } catch (const std::exception& e) {
        engine::Log::Error("No {} camera to switch to: {}", engine::EnumName(type), e.what());
        return nullptr;
    }
    engine::Log::Error("The game scene has no {} camera", engine::EnumName(type));
    return nullptr;
}

namespace {

// The home and end cameras look at and follow the character itself.
void FrameCharacter(VirtualCamera& camera, ICameraSubject* character) {
    if (auto* root = character ? character->Root() : nullptr) camera.LookAt(root);
}

}  // namespace

void SwitchToHomeCamera::Execute() {
    if (auto* camera = Switch(CameraType::Home)) FrameCharacter(*camera, character_.get());
}

void SwitchToEndCamera::Execute() {
    if (auto* camera = Switch(CameraType::End)) FrameCharacter(*camera, character_.get());
}

void SwitchToGameCamera::Execute() {
    VirtualCamera* camera = Switch(CameraType::Game);
    if (!camera) return;  // nothing to wait for: the sequence goes on at once
    auto& controller = controller_.Value();
    if (character_ && character_->Root()) {
        // This overload sets the follow target only; the look-at target is set further down, from
        // the controller's group.
        camera->LookAt(*character_);
        // Until something else weights the group, it frames the character.
        if (auto* group = controller.TargetGroup(); group && group->Members().empty())
            group->SetMember(*character_->Root(), 1.0f);
    }
    if (auto* rig = camera->Camera()) rig->SetLookAt(controller.LookAt());
    // Retain has to come first: without a brain, ExecuteAfterBlend runs the action at once, and
    // Release would then precede Retain.
    Retain();
    controller.ExecuteAfterBlend([this] { Release(); });
}

}  // namespace rumpus::gameplay::cameras
