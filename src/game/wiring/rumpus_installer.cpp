#include "game/wiring/rumpus_installer.h"

#include "engine/core/registry.h"
#include "game/ads/fake/fake_ad_settings.h"
#include "game/gameplay/character/cameras/switch_camera_to_player_model.h"
#include "game/gameplay/character/death/register_components.h"
#include "game/gameplay/character/hands/register_components.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/hits/entity_collision.h"
#include "game/gameplay/character/hits/entity_death.h"
#include "game/gameplay/character/hits/hit_trigger.h"
#include "game/gameplay/character/hits/pushable.h"
#include "game/gameplay/character/legs/register_components.h"
#include "game/gameplay/character/movement/character.h"
#include "game/gameplay/character/movement/foot_ik.h"
#include "game/gameplay/character/movement/ik_views.h"
#include "game/gameplay/character/movement/locomotion_driver.h"
#include "game/gameplay/character/movement/player_input.h"
#include "game/gameplay/character/slicer/slice_processor.h"
#include "game/gameplay/character/weapons/register_components.h"
#include "game/gameplay/world/enemies/debug/enemies_debug_view.h"
#include "game/gameplay/world/enemies/register_components.h"
#include "game/gameplay/world/level/register_components.h"
#include "game/gameplay/world/props/register_components.h"
#include "game/levels/level_provider.h"
#include "game/meta/rewards/rewards_config.h"
#include "game/meta/rewards/rewards_save.h"
#include "game/meta/shop/leg_item_provider.h"
#include "game/meta/shop/part_saves.h"
#include "game/meta/vip/vip_rewards_config.h"
#include "game/meta/vip/vip_save.h"
#include "game/saves/save_converter.h"
#include "game/saves/save_types.h"
#include "game/wiring/flow/level_flow_trace.h"
#include "game/wiring/game_services.h"
#include "game/wiring/launch_options.h"
#include "game/wiring/rumpus_config.h"
#include "game/wiring/rumpus_initializer.h"
#include "game/wiring/signal_catalogue.h"

namespace rumpus::wiring {

std::shared_ptr<core::IModuleInitializer> RumpusInstaller::LogicInitializer() {
    return std::make_shared<RumpusInitializer>();
}

void RumpusInstaller::DebugViews(ioc::Resolver&, core::DebugPages& pages) {
    pages.Add("Enemies", std::make_shared<gameplay::world::enemies::EnemiesDebugView>());
}

void RumpusInstaller::RegisterComponents() {
    using engine::Registry;
    namespace hits = gameplay::character;
    Registry::Register<hits::Entity>("Entity");
    Registry::Register<hits::EntityDeath>("EntityDeath");
    Registry::Register<hits::HitTrigger>("HitTrigger");
    Registry::Register<hits::EntityCollision>("EntityCollision");
    Registry::Register<hits::Pushable>("Pushable");
    namespace cameras = gameplay::cameras;
    Registry::Register<cameras::VirtualCamera>("VirtualCamera");
    Registry::Register<cameras::GameCamerasController>("GameCamerasController");
    Registry::Register<cameras::SwitchCameraToPlayerModel>("SwitchCameraToPlayerModel");
    hits::RegisterDeathComponents();
    gameplay::weapons::RegisterWeaponComponents();
    gameplay::hands::RegisterHandsComponents();
    Registry::Register<hits::SliceProcessor>("SliceProcessor");
    namespace character = gameplay::character;
    Registry::Register<character::Character>("Character");
    Registry::Register<character::CharacterMovement>("CharacterMovement");
    Registry::Register<character::PlayerInput>("PlayerInput");
    character::RegisterLegComponents();
    Registry::Register<character::FootIKAnimancer>("FootIKAnimancer");
    Registry::Register<character::IKAnimancer>("IKAnimancer");
    Registry::Register<character::LookIKAnimancer>("LookIKAnimancer");
    Registry::Register<character::TargetIKAnimancer>("TargetIKAnimancer");
    Registry::Register<character::LocomotionDriver>("LocomotionDriver");
    gameplay::world::RegisterLevelComponents();
    gameplay::world::enemies::RegisterEnemyComponents();
    gameplay::world::props::RegisterPropComponents();
}

void RumpusInstaller::RegisterStoredTypes(saves::SaveTypes& types) const {
    types.Register<meta::VipSave>({"Vips"});
    types.Register<meta::HandSaveData>({"Hands"});
    types.Register<meta::LegSaveData>({"Legs"});
    types.Register<meta::WeaponPartSaveData>({"Weapons"});
    types.Register<meta::RewardsSaveData>({"Rewards"});
}

void RumpusInstaller::RegisterConfigs(configs::ConfigObjects& objects) const {
    objects.Add<meta::VipRewardsConfig>();
    objects.Add<meta::RewardsConfig>();
    objects.Add<wiring::RumpusConfig>();
}

void RumpusInstaller::Inject(ioc::Resolver& r) { saveConverter_ = r.Get<saves::ISaveConverter>(); }

void RumpusInstaller::ExecuteAfterBind() {
    const auto& level = LaunchOptions::Current().level;
    InjectionBinder->Bind<levels::StartLevelOverride>().ToValue(std::make_shared<levels::StartLevelOverride>(
        levels::StartLevelOverride{level ? std::optional<int32_t>(*level) : std::nullopt}));
    if (const auto& leg = LaunchOptions::Current().leg; !leg.empty())
        InjectionBinder->Bind<meta::LegOverride>().ToValue(
            std::make_shared<meta::LegOverride>(meta::LegOverride{leg}));
    // Nobody taps an autoplayed run's test ads closed.
    if (LaunchOptions::Current().autoplay)
        InjectionBinder->Bind<ads::FakeAdAutoClose>().ToValue(std::make_shared<ads::FakeAdAutoClose>());

    BindGameServices(*InjectionBinder);
    // Made before the loop's commands are bound: it hears each signal first, so the log reads in
    // the order of the dispatches.
    InjectionBinder->Bind<LevelFlowTrace>().ToValue(std::make_shared<LevelFlowTrace>(*InjectionBinder));
    BindLevelLoop(*CommandBinder);
    BindItemSignals(*CommandBinder);
    RegisterListenedSignals(*InjectionBinder, *CommandBinder);
    // Version-9 saves kept the reward progress where version 10 no longer reads it.
    saveConverter_->AddConverter(std::make_shared<saves::TaskSaveConverter>());
}

}  // namespace rumpus::wiring
