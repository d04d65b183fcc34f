/*
 * Binds the names used in scene and template data to the enemy component types, so that a loader
 * can create them by name. Everything happens in one function, which has to run before data using
 * these names is loaded. The component's own Load then reads its fields.
 */
#include "game/gameplay/world/enemies/register_components.h"

#include "engine/core/registry.h"
#include "game/gameplay/world/enemies/abilities/enemy_components.h"
#include "game/gameplay/world/enemies/abilities/enemy_leg.h"
#include "game/gameplay/world/enemies/abilities/thrower.h"
#include "game/gameplay/world/enemies/abilities/weapon_creator.h"
#include "game/gameplay/world/enemies/animation/animator_components.h"
#include "game/gameplay/world/enemies/animation/enemy_animator.h"
#include "game/gameplay/world/enemies/arena/enemy_arena.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "game/gameplay/world/enemies/boss/boss_progress_bar.h"
#include "game/gameplay/world/enemies/enemy.h"
#include "game/gameplay/world/enemies/helicopter/helicopter_animator.h"
#include "game/gameplay/world/enemies/looks/change_animator_component.h"
#include "game/gameplay/world/enemies/looks/model_randomizer.h"
#include "game/gameplay/world/enemies/movement/helicopter_movement.h"
#include "game/gameplay/world/enemies/movement/path_follower.h"
#include "game/gameplay/world/enemies/room.h"

namespace rumpus::gameplay::world::enemies {

void RegisterEnemyComponents() {
    using engine::Registry;
    // The string is what the data refers to, not the C++ name. Renaming a class leaves existing
    // data working as long as its string stays the same; changing the string means changing the
    // data too.
    Registry::Register<Enemy>("Enemy");
    Registry::Register<StateMachine>("StateMachine");
    // Only concrete movements are listed, this one and HelicopterMovement. Their common base
    // SteppedMovement leaves MoveTo and others pure virtual, so it cannot be created.
    Registry::Register<PathFollower>("PathFollower");
    Registry::Register<Room>("Room");
    Registry::Register<EnemyAnimator>("EnemyAnimator");
    Registry::Register<KickAnimatorComponent>("KickAnimatorComponent");
    Registry::Register<ThrowAnimatorComponent>("ThrowAnimatorComponent");
    Registry::Register<HideAnimator>("HideAnimator");
    Registry::Register<WeaponAnimatorComponent>("WeaponAnimatorComponent");
    Registry::Register<EmptyAnimatorComponent>("EmptyAnimatorComponent");
    Registry::Register<KickComponent>("KickComponent");
    Registry::Register<WeaponComponent>("WeaponComponent");
    Registry::Register<ThrowComponent>("ThrowComponent");
    Registry::Register<EnemyLeg>("EnemyLeg");
    Registry::Register<WeaponCreator>("WeaponCreator");
    Registry::Register<Thrower>("Thrower");
    Registry::Register<AlignWithTarget>("AlignWithTarget");
    Registry::Register<ChangeAnimatorComponent>("ChangeAnimatorComponent");
    Registry::Register<ModelRandomizer>("ModelRandomizer");
    Registry::Register<HelicopterMovement>("HelicopterMovement");
    // The crash processor registered next refers to this component through its "animator" field,
    // so a gunship that uses the processor needs both names.
    Registry::Register<HelicopterAnimatorComponent>("HelicopterAnimatorComponent");
    Registry::Register<HelicopterProcessor>("HelicopterProcessor");
    Registry::Register<EnemyArena>("EnemyArena");
    Registry::Register<BossProgressBar>("BossProgressBar");
}

}  // namespace rumpus::gameplay::world::enemies
