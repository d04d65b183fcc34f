#pragma once
#include <memory>

#include "engine/core/ref.h"
#include "game/core/framework/injectable_view.h"
#include "game/levels/level.h"
#include "game/levels/level_state.h"
#include "game/levels/prefab_area.h"

namespace rumpus::levels {

// A level that could not be built reached the scene: it is refused, not half placed.
class EmptyLevelError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// In the game scene: holds the one instantiated level area. An area that was only prepared is
// kept for the same area again; one that was played is always rebuilt from its template.
class PrefabLevelParent : public core::InjectableView<PrefabLevelParent> {
  public:
    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    // Keeps the current area when it is the level's and untouched, else replaces it. Throws
    // EmptyLevelError for a level without an area.
    void SetLevel(const Level* level);
    PrefabArea* AreaInstance() const { return areaInstance_.Get(); }
    bool ForceRecreateLevel() const { return forceRecreateLevel_; }
    void SetForceRecreateLevel(bool force) { forceRecreateLevel_ = force; }

  protected:
    void OnViewBound() override;

  private:
    bool CanKeep(const Level& level) const;

    std::shared_ptr<ILevelStateProvider> stateProvider_;
    ioc::ScopedConnection stateChanged_;
    engine::Ref<PrefabArea> areaInstance_;
    bool forceRecreateLevel_ = false;
    bool isAreaInstanceUsed_ = false;
};

}  // namespace rumpus::levels
