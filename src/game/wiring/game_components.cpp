/*
 * Fills the engine's registry with component types, each under a string name. Data refers to a
 * component by that string, so the types have to be registered before data naming them is read.
 * The strings are independent of the C++ names: a class can be renamed freely while its string
 * stays, but changing a string breaks the data that uses it.
 */
#include "game/wiring/game_components.h"

#include "engine/core/registry.h"
#include "engine/physics/physics_system.h"
#include "game/configs/localization/localized_views.h"
#include "game/core/framework/app_root.h"
#include "game/core/framework/start_scene_loader.h"
#include "game/core/helpers/bump.h"
#include "game/core/helpers/physics_relays.h"
#include "game/core/helpers/version_indicator.h"
#include "game/core/helpers/wander_around.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/hits/entity_collision.h"
#include "game/gameplay/character/hits/entity_death.h"
#include "game/gameplay/character/hits/hit_trigger.h"
#include "game/gameplay/character/hits/pushable.h"
#include "game/input/input_logger.h"
#include "game/input/joystick_view.h"
#include "game/wiring/flow/game_scene_checker.h"
#include "game/wiring/flow/splash.h"

namespace rumpus {

void RegisterGameComponents() {
    using engine::Registry;
    // The engine's physics components register through their own function, so additions to them
    // need no line here.
    engine::physics::RegisterComponents();
    // The strings carry no namespace, so two classes with the same short name in different
    // namespaces would need different strings.
    Registry::Register<core::AppRoot>("AppRoot");
    Registry::Register<core::StartSceneLoader>("StartSceneLoader");
    // The concrete view is registered, since SplashView is abstract and cannot be created.
    // Splash::Init still finds it, because it searches by the base type.
    Registry::Register<wiring::SimpleSplash>("SimpleSplash");
    Registry::Register<wiring::GameSceneChecker>("GameSceneChecker");
    Registry::Register<wiring::InitialSplash>("InitialSplash");
    Registry::Register<core::WanderAround>("WanderAround");
    Registry::Register<core::Bump>("Bump");
    Registry::Register<core::TriggerSource>("TriggerSource");
    Registry::Register<core::CollisionSource>("CollisionSource");
    Registry::Register<core::VersionIndicator>("VersionIndicator");
    Registry::Register<configs::LocalizedText>("LocalizedText");
    Registry::Register<configs::LoadingTipView>("LoadingTipView");
    Registry::Register<configs::LocalizedFontsView>("LocalizedFontsView");
    Registry::Register<configs::LocalizationHint>("LocalizationHint");
    Registry::Register<gameplay::character::Entity>("Entity");
    Registry::Register<gameplay::character::EntityDeath>("EntityDeath");
    Registry::Register<gameplay::character::HitTrigger>("HitTrigger");
    Registry::Register<gameplay::character::EntityCollision>("EntityCollision");
    Registry::Register<gameplay::character::Pushable>("Pushable");
    Registry::Register<input::JoystickView>("JoystickView");
    Registry::Register<input::InputLogger>("InputLogger");
}

}  // namespace rumpus
