#include "game/gameplay/world/enemies/arena/enemy_arena.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/physics/layers.h"
#include "engine/resources/resources.h"
#include "game/core/core_installer.h"
#include "game/core/framework/injectable_view.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/hits/death_processor.h"
#include "game/gameplay/character/hits/processor_settings.h"
#include "game/gameplay/character/weapons/bullet_factory.h"
#include "game/gameplay/character/weapons/weapon.h"
#include "game/gameplay/character/weapons/weapon_settings.h"
#include "game/gameplay/world/enemies/abilities/weapon_creator.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/level/rumpus_level.h"

namespace rumpus::gameplay::world::enemies {
namespace {

// The arena's own level view: never prepared, it only names the character, so that what asks the
// level for it (the enemies, the brute's strikes) finds it.
class ArenaLevelView : public ILevelViewProvider {
  public:
    explicit ArenaLevelView(RumpusLevel* level) : level_(level) {}
    RumpusLevel* Level() const override { return level_.Get(); }
    void PrepareView() override {}

  private:
    engine::Ref<RumpusLevel> level_;
};

}  // namespace

void EnemyArena::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    // Opened by itself, no installer has read the layer table; the arena's objects load after
    // it, so their layer masks find the names.
    if (engine::physics::Layers::NameToLayer("Enemy") < 0)
        if (auto table = engine::Resources::LoadJson("Settings/PhysicsLayers"))
            engine::physics::Layers::Load(*table);
    character_ = core::ReadObjectField<engine::Transform>(fields, "character", ctx, *this);
    if (!character_) throw engine::FieldError("\"character\" is required");
    bullets_ = core::ReadObjectField<weapons::BulletFactory>(fields, "bullets", ctx, *this);
}

void EnemyArena::Start() {
    injector_ = std::make_unique<ioc::Injector>();
    killed_ = std::make_shared<EnemyKilled>();
    killed_->AddListener([this] { ++kills_; });
    auto& i = *injector_;
    i.Bind<EnemyKilled>().ToValue(killed_);
    i.Bind<ILevelViewProvider>().ToValue(std::static_pointer_cast<ILevelViewProvider>(
        std::make_shared<ArenaLevelView>(GetComponent<RumpusLevel>())));
    // No application runs here, so nothing else hands over the engine's routines, clock and tweens.
    core::BindEngineServices(i);
    i.Bind<weapons::WeaponSettings>().To<weapons::WeaponSettings>().AsSingleton();
    i.Bind<character::ProcessorSettings>().To<character::ProcessorSettings>().AsSingleton();
    if (auto* factory = dynamic_cast<weapons::BulletFactory*>(bullets_.Get())) {
        i.Bind<core::ViewBinding<weapons::BulletFactory>>().ToValue(
            std::make_shared<core::ViewBinding<weapons::BulletFactory>>(
                core::ViewBinding<weapons::BulletFactory>{engine::Ref<weapons::BulletFactory>(factory)}));
        i.InjectInto(*factory);
    }
    auto& root = GetGameObject();
    for (auto* creator : root.GetComponentsInChildren<WeaponCreator>(true)) i.InjectInto(*creator);
    for (auto* effect : root.GetComponentsInChildren<character::DeathProcessor>(true)) i.InjectInto(*effect);
    for (auto* enemy : root.GetComponentsInChildren<Enemy>(true)) {
        i.InjectInto(*enemy);
        enemy->SetTarget(character_.Get());
        try {
            enemy->Init();
        } catch (const std::runtime_error& e) {
            engine::Log::Error("Enemy '{}' of the arena cannot start: {}", enemy->GetGameObject().Name(),
                               e.what());
        }
    }
    // The weapons exist once their enemies are armed.
    for (auto* weapon : root.GetComponentsInChildren<weapons::Weapon>(true)) i.InjectInto(*weapon);
    // The rules of the states entered now start by the next frame's update, after its physics:
    // the character comes in the frame after that, so that its arrival is seen.
    if (!character_->GetGameObject().ActiveSelf()) framesBeforeCharacter_ = 2;
}

void EnemyArena::Update() {
    if (framesBeforeCharacter_ == 0 || --framesBeforeCharacter_ > 0) return;
    if (auto* character = character_.Get()) character->GetGameObject().SetActive(true);
}

}  // namespace rumpus::gameplay::world::enemies
