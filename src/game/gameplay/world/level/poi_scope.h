#pragma once
// What the game camera looks at during a level: the registered point of interest with the lowest
// priority value, once it has stayed best for the hold time. The camera's target group has two
// entries; a focus change cuts entry 1 to a point just ahead of the character and blends from
// there (weight moves of blendSpeed per second, in game time) to the new focus on entry 0.
// Lives in the game scene, so it outlives the level areas: points are held by handle and dropped
// when they go, and the registrations of one level end with it.
// Fields (JSON): "group" (object path of the TargetGroup), "defaultTarget" (object path),
// "blendSpeed" (1, above 0), "blendDelay" (0.2 seconds).
#include <memory>
#include <vector>

#include "engine/camera/target_group.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/core/framework/injectable_view.h"
#include "game/gameplay/character/cameras/game_cameras_controller.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/level/poi.h"
#include "game/levels/level_signals.h"
#include "ioc/connection.h"
#include "ioc/signal.h"

namespace rumpus::gameplay::world {

class PoiScope : public core::InjectableView<PoiScope> {
  public:
    // The stairs raise it for a climb and put it back afterwards.
    float blendSpeed = 1.0f;
    float blendDelay = 0.2f;

    struct Entry {
        engine::Ref<engine::Transform> target;
        float weight = 0.0f;
    };

    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    void Registrate(Poi& poi);
    void Unregistrate(Poi& poi);
    // The live registered points, in order of first registration.
    std::vector<Poi*> Registered() const;
    // The point the focus is on (entry 0's), or null.
    Poi* Current() const { return current_.Get(); }
    const Entry& GroupEntry(int index) const { return entries_[index]; }
    bool IsRunning() const { return running_; }

    engine::Event<Poi&>& OnPoiChanged() { return onPoiChanged_; }
    ioc::Signal<>& OnBlendEnd() { return onBlendEnd_; }

    // One frame of the focus routine and of the blend; the scene calls it from Update.
    void Tick(float deltaTime);

  protected:
    void OnViewBound() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void LevelStarted();
    void LevelEnded();
    Poi* Best();
    void FocusOn(Poi& poi);
    void MoveDefaultTarget(const glm::vec3& forward);
    void Blend(float deltaTime);
    // Mirrors the two entries into the camera's target group.
    void ApplyGroup();

    std::shared_ptr<ILevelViewProvider> levelView_;
    std::shared_ptr<levels::LevelStarted> levelStarted_;
    std::shared_ptr<levels::LevelEnded> levelEnded_;
    core::LazyInject<cameras::GameCamerasController> cameras_;
    ioc::ScopedConnection startedConnection_, endedConnection_;

    engine::Ref<engine::camera::TargetGroup> group_;
    engine::Ref<engine::Transform> defaultTarget_;
    std::vector<engine::Ref<Poi>> registered_;
    engine::Ref<Poi> current_;
    Entry entries_[2];
    engine::Event<Poi&> onPoiChanged_;
    ioc::Signal<> onBlendEnd_;
    float timer_ = 0.0f;
    bool running_ = false;
    bool skipFrame_ = false;
    bool blending_ = false;
};

}  // namespace rumpus::gameplay::world
