/*
 * Passes the camera steps of a level's close to whichever game camera is current at that moment.
 * Each step asks Current() again, so after a camera switch the next step goes to the new camera;
 * with no camera a step does nothing.
 */
#include "game/wiring/end_camera.h"

#include "ioc/errors.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

void GameEndCamera::Inject(ioc::Resolver& r) {
    cameras_ = core::LazyInject<gameplay::cameras::GameCamerasController>(r);
}

// A cameras view that is gone and a missing binding both become null here; other exceptions reach
// the caller.
gameplay::cameras::VirtualCamera* GameEndCamera::Current() const {
    try {
        return cameras_.Value().CurrentCamera();
    } catch (const core::ViewGoneError&) {
        return nullptr;
    } catch (const ioc::BindingError&) {
        return nullptr;
    }
}

void GameEndCamera::StopLooking() {
    if (auto* camera = Current()) camera->LookAt(static_cast<engine::Transform*>(nullptr));
}

void GameEndCamera::ResetLook() {
    if (auto* camera = Current()) camera->ResetLook();
}

void GameEndCamera::Rotate(const glm::vec3& forward, double seconds) {
    if (auto* camera = Current()) camera->Rotate(forward, seconds);
}

std::optional<glm::vec3> GameEndCamera::Forward() const {
    if (auto* camera = Current()) return camera->GetTransform().Forward();
    return std::nullopt;
}

}  // namespace rumpus::wiring
