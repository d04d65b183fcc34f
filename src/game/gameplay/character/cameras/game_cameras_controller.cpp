/*
 * Activates the phase cameras of one type at a time, passes shakes on to them and holds actions
 * back until the brain has stopped blending. Inject reaches only the cameras already listed, so
 * Load has to fill the list first. Waiting actions sit in pending_, which Update polls and
 * OnDestroy flushes.
 */
#include "game/gameplay/character/cameras/game_cameras_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "ioc/injector.h"

namespace rumpus::gameplay::cameras {

void GameCamerasController::Inject(ioc::Resolver& r) {
    InjectableView::Inject(r);
    // The cameras are plain scene components: they get their services through their controller.
    for (const auto& ref : cameras_)
        if (auto* camera = ref.Get()) r.Container().InjectInto(*camera);
}

void GameCamerasController::Awake() { Brain(); }

// The lookup is repeated while the reference is empty, so a main camera that appears after Awake
// is still found by the next call.
engine::camera::CameraBrain* GameCamerasController::Brain() {
    if (!brain_) {
        if (auto* main = engine::render::Camera::Main())
            brain_ = main->GetComponent<engine::camera::CameraBrain>();
    }
    return brain_.Get();
}

engine::Transform* GameCamerasController::LookAt() const {
    auto* group = targetGroup_.Get();
    return group ? &group->GetTransform() : nullptr;
}

void GameCamerasController::SwitchCameraTo(CameraType type) {
    VirtualCamera* current = nullptr;
    for (const auto& ref : cameras_) {
        VirtualCamera* camera = ref.Get();
        if (!camera) continue;
        bool match = camera->GetCameraType() == type;
        if (match) current = camera;
        // SetActive ignores a camera already in the wanted state, so asking for the current type
        // again does not cut off its shake.
        camera->SetActive(match);
    }
    currentCamera_ = current;
    currentType_ = type;
}

VirtualCamera* GameCamerasController::GetCamera(CameraType type) const {
    for (const auto& ref : cameras_)
        if (auto* camera = ref.Get(); camera && camera->GetCameraType() == type) return camera;
    return nullptr;
}

void GameCamerasController::ShakeCamera(CameraShakeType shakeType) {
    for (const auto& shake : shakes_) {
        if (shake->type != shakeType) continue;
        // IsShaking also covers the cooldown, so calls that come during a shake are dropped for
        // that camera rather than restarting it.
        for (const auto& ref : cameras_)
            if (auto* camera = ref.Get(); camera && camera->IsActive() && !camera->IsShaking())
                camera->SetShake(shake);
        return;
    }
}

void GameCamerasController::ExecuteAfterBlend(std::function<void()> action) {
    if (!Brain()) {
        engine::Log::Error("ExecuteAfterBlend: the main camera has no camera brain; going on at once");
        if (action) action();
        return;
    }
    double now = now_ ? now_() : engine::Time::RealtimeSinceStartup();
    // The frame and the start time are kept per action, so several waits can overlap, each with
    // its own timeout.
    pending_.push_back({std::move(action), engine::Time::FrameCount(), now});
}

void GameCamerasController::Update() { RunPending(false); }

void GameCamerasController::RunPending(bool allDue) {
    if (pending_.empty()) return;
    auto* brain = brain_.Get();
    double now = now_ ? now_() : engine::Time::RealtimeSinceStartup();
    // Taken out before running: an action may start another wait, or destroy this controller.
    std::vector<std::function<void()>> due;
    std::erase_if(pending_, [&](Pending& p) {
        // The timeout needs neither the brain nor the frame count, so a wait still ends if the
        // brain has been destroyed. With the default 5.0, a wait begun at 12.0 ends in the first
        // update that reads 17.0 or later.
        bool timedOut = now - p.startedAt >= blendTimeout;
        // A call made in frame 100 can settle in frame 102 at the earliest. Checking sooner could
        // find the brain idle before the new blend has begun and take that for its end.
        bool settled = engine::Time::FrameCount() >= p.frame + 2 && brain && !brain->IsBlending();
        if (!allDue && !timedOut && !settled) return false;
        if (allDue)
            engine::Log::Warning(
                "ExecuteAfterBlend: the camera controller is going; going on without the blend");
        else if (!settled)
            engine::Log::Warning(
                "ExecuteAfterBlend: the camera blend has not ended after {} s of real time; "
                "going on",
                blendTimeout);
        due.push_back(std::move(p.action));
        return true;
    });
    for (auto& action : due)
        if (action) action();
}

void GameCamerasController::OnDestroy() {
    // Callers still waiting are let go here, before the base class cleans up; otherwise a retained
    // SwitchToGameCamera would never be released.
    RunPending(true);
    InjectableView::OnDestroy();
}

void GameCamerasController::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    static const engine::FieldTable<GameCamerasController> table{
        {"blendTimeout", &GameCamerasController::blendTimeout}};
    table.Read(fields, *this);
    if (auto it = fields.find("targetGroup"); it != fields.end() && it->is_string())
        targetGroup_ = ctx.Require(it->get<std::string>()).GetComponent<engine::camera::TargetGroup>();
    if (auto it = fields.find("cameras"); it != fields.end() && it->is_array()) {
        // Clearing makes a second load replace the list instead of adding to it; fields without
        // the array leave the list as it was.
        cameras_.clear();
        for (const auto& path : *it) {
            auto* camera = ctx.Require(path.get<std::string>()).GetComponent<VirtualCamera>();
            // An object of the wrong kind fails the load here, so no empty entry gets into the
            // list.
            if (!camera) throw engine::FieldError("camera " + path.dump() + " has no VirtualCamera");
            cameras_.push_back(camera);
        }
    }
    if (auto it = fields.find("shakes"); it != fields.end() && it->is_array()) {
        shakes_.clear();
        for (const auto& shake : *it)
            shakes_.push_back(std::make_shared<const CameraShake>(CameraShake::FromJson(shake)));
    }
}

}  // namespace rumpus::gameplay::cameras
