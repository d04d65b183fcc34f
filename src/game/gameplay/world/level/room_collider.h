#pragma once
// A room's blocking collider: solid while the camera's focus is on another room, off while it is
// on this room's point, so the character can walk in and not back. Focus changes onto points of
// other kinds (enemies, stairs) leave it as it is.
// Fields (JSON): "poi" (object path of the room's point), "collider" (object path of the object
// that is switched).
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/framework/injectable_view.h"
#include "game/core/framework/view.h"
#include "game/gameplay/world/level/poi.h"

namespace rumpus::gameplay::world {

class PoiScope;

class RoomCollider : public core::View {
  public:
    void Inject(ioc::Resolver& r) override { scope_ = core::LazyInject<PoiScope>(r); }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    void OnPoiChanged(Poi& poi);

  protected:
    void ViewStarted() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Subscribe();
    void Unsubscribe();

    core::LazyInject<PoiScope> scope_;
    engine::Ref<engine::GameObject> poiObject_, collider_;
    uint64_t listener_ = 0;
    bool started_ = false;
};

// Marks a room's breakable door; the door's Destroyable does the work. Fields: "destroyable"
// (object path).
class Door : public engine::Component {
  public:
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    engine::GameObject* Destroyable() const { return destroyable_.Get(); }

  private:
    engine::Ref<engine::GameObject> destroyable_;
};

}  // namespace rumpus::gameplay::world
