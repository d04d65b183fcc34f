/*
 * Places a level's area in the scene and decides whether the area already there can serve again. A
 * state listener marks the area used once a level starts; SetLevel reads that mark through CanKeep
 * and either returns early or tears the old area down and builds a new one from the template. The
 * mark is cleared only after a successful build.
 */
#include "game/levels/prefab_level_parent.h"

#include "engine/core/scene.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"

namespace rumpus::levels {

void PrefabLevelParent::Inject(ioc::Resolver& r) {
    InjectableView::Inject(r);
    stateProvider_ = r.Get<ILevelStateProvider>();
}

void PrefabLevelParent::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    InjectableView::Load(fields, ctx);
    engine::ReadField(fields, "forceRecreateLevel", forceRecreateLevel_);
}

void PrefabLevelParent::OnViewBound() {
    stateChanged_ = stateProvider_->AddStateChanged([this](LevelState, LevelState now) {
        // The flag stays set when the state moves on, so a started area counts as used until
        // SetLevel builds another.
        if (now == LevelState::Started) isAreaInstanceUsed_ = true;
    });
}

// Dereferences level.AreaPrefab unchecked, so SetLevel must test it first.
bool PrefabLevelParent::CanKeep(const Level& level) const {
    const PrefabArea* current = areaInstance_.Get();
    return current && current->AreaId() == level.AreaPrefab->areaId && !forceRecreateLevel_ &&
           !isAreaInstanceUsed_;
}

void PrefabLevelParent::SetLevel(const Level* level) {
    if (!level || !level->AreaPrefab)
        throw EmptyLevelError("There is no level to place: the current level could not be built");
    if (CanKeep(*level)) {
        engine::Log::Info("Level area {} kept", level->AreaPrefab->areaId);
        return;
    }
    if (PrefabArea* old = areaInstance_.Get()) {
        // Destruction waits for the end of the frame; switched off now, the old area is out of
        // every lookup and its teardown cannot undo what the new one sets up in this frame.
        old->GetGameObject().SetActive(false);
        engine::GameObject::Destroy(old->GetGameObject());
    }
    // Cleared before building, so a throw below leaves no reference to the area being destroyed.
    areaInstance_ = nullptr;
    auto roots = engine::TemplateLoader::Build(level->AreaPrefab->document, GetGameObject().GetScene(),
                                               &GetGameObject().GetTransform(), level->AreaPrefab->path);
    // The size test comes first, as front() on an empty vector is undefined; zero roots or two
    // both give null.
    auto* area = roots.size() == 1 ? roots.front()->GetComponent<PrefabArea>() : nullptr;
    if (!area) {
        // Roots already built must go before the throw, or a malformed area would stay in the
        // scene.
        for (auto* root : roots) engine::GameObject::Destroy(*root);
        throw AreaFormatError(level->AreaPrefab->path + ": an area has one root object with a PrefabArea");
    }
    areaInstance_ = area;
    isAreaInstanceUsed_ = false;
    engine::Log::Info("Level area {} built under '{}' in scene {}", area->AreaId(), GetGameObject().Name(),
                      GetGameObject().GetScene() ? GetGameObject().GetScene()->Name() : "(none)");
}

}  // namespace rumpus::levels
