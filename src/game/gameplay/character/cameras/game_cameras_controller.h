#pragma once
// The level scene's phase cameras: switches between them (the brain on the main camera blends),
// shakes the active ones, and runs actions once the brain's blend is over.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/target_group.h"
#include "engine/core/ref.h"
#include "game/core/framework/injectable_view.h"
#include "game/gameplay/character/cameras/camera_shake.h"
#include "game/gameplay/character/cameras/virtual_camera.h"

namespace rumpus::gameplay::cameras {

class GameCamerasController : public core::InjectableView<GameCamerasController> {
  public:
    // Real seconds an ExecuteAfterBlend waits for the blend at most: a game-time blend under slow
    // motion (time scale 0.01) would otherwise hold its caller a hundred times its length.
    double blendTimeout = 5.0;

    // Every camera is active exactly when its type is the one asked for; the last of that type
    // becomes current (none: CurrentCamera is empty).
    void SwitchCameraTo(CameraType type);
    // Shakes every active camera that is not shaking already, with the first shake of the type.
    void ShakeCamera(CameraShakeType shakeType);
    VirtualCamera* GetCamera(CameraType type) const;
    // Runs action once the brain is not blending, checked from the second frame after this call
    // on. Without a brain it runs at once (with an error line); after blendTimeout real seconds,
    // or when the controller goes, it runs anyway (with a warning).
    void ExecuteAfterBlend(std::function<void()> action);

    VirtualCamera* CurrentCamera() const { return currentCamera_.Get(); }
    CameraType CurrentCameraType() const { return currentType_; }
    engine::Transform* LookAt() const;
    engine::camera::TargetGroup* TargetGroup() const { return targetGroup_.Get(); }
    engine::camera::CameraBrain* Brain();
    const std::vector<engine::Ref<VirtualCamera>>& Cameras() const { return cameras_; }

    // Where ExecuteAfterBlend reads real time; the engine's real-time clock by default.
    void SetRealTimeSource(std::function<double()> now) { now_ = std::move(now); }

    void Inject(ioc::Resolver& r) override;
    // "targetGroup" and "cameras" are object paths of the same file; "shakes" a list of shakes.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Pending {
        std::function<void()> action;
        uint64_t frame;
        double startedAt;
    };
    void RunPending(bool allDue);

    engine::Ref<engine::camera::TargetGroup> targetGroup_;
    std::vector<std::shared_ptr<const CameraShake>> shakes_;
    std::vector<engine::Ref<VirtualCamera>> cameras_;
    engine::Ref<engine::camera::CameraBrain> brain_;
    engine::Ref<VirtualCamera> currentCamera_;
    CameraType currentType_ = CameraType::None;
    std::vector<Pending> pending_;
    std::function<double()> now_;
};

}  // namespace rumpus::gameplay::cameras
