#pragma once
// The player's character as the rest of the game sees it: placed and sent along by the level,
// kicking with whichever leg the player wears, stopped on death or at the end. It picks no
// targets itself. Fields (JSON): "entity", "movement", "leg", "legParent", "handsParent" (object paths),
// "updateTimeForMovement" (seconds between follow updates, 0.2).
#include <memory>
#include <string>

#include "engine/async/routine.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/core/framework/view.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/legs/character_leg.h"
#include "game/gameplay/character/movement/character_movement.h"
#include "game/meta/shop/i_leg_item_provider.h"
#include "ioc/connection.h"

namespace ioc {
class Injector;
}

namespace rumpus::gameplay::character {

class Character : public core::View {
  public:
    float updateTimeForMovement = 0.2f;

    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    // Ready to play: can move, counts as the player, wears the provider's current leg.
    void Init();
    // Replaces the leg by the template of legId, under the same parent.
    void CreateLeg(const std::string& legId);
    void PlaceAt(const engine::Transform& point);
    // Follows target (re-aimed every updateTimeForMovement of game time) until stopped; a target
    // that is destroyed ends the follow with a zero move.
    void MoveTo(const engine::Transform& target);
    // A tween of the root to position at MaxSpeed × multiplier, eased in and out. A speed that is
    // not positive and finite would never arrive: warned about, the tween completes at once.
    engine::tween::Tween MoveTo(const glm::vec3& position, float multiplier);
    void StopRoutine();
    void Kick();
    bool HasTargetToKick() const;
    bool HasWeapon() const { return false; }
    void Stop();

    Entity* GetEntity() const { return entity_.Get(); }
    CharacterMovement* Movement() const { return movement_.Get(); }
    CharacterLeg* Leg() const { return leg_.Get(); }
    // A leg already in place (the template's own, or one a test builds).
    void SetLeg(CharacterLeg* leg) { leg_ = leg; }
    engine::Transform* HandsParent() const { return handsParent_.Get(); }
    bool IsFollowing() const;
    // The approach point in front of or behind target at the leg's kick distance (a tie: behind).
    glm::vec3 ApproachPoint(const engine::Transform& target) const;

  protected:
    void ViewStarted() override;
    void OnDestroy() override;

  private:
    engine::Routine Follow(engine::Ref<engine::Transform> target);
    void OnEntityHit(const HitInfo& hit);

    std::shared_ptr<meta::ILegItemProvider> legItems_;
    std::shared_ptr<engine::RoutineRunner> routines_;
    ioc::Injector* injector_ = nullptr;
    engine::Ref<Entity> entity_;
    engine::Ref<CharacterMovement> movement_;
    engine::Ref<CharacterLeg> leg_;
    engine::Ref<engine::Transform> legParent_;
    engine::Ref<engine::Transform> handsParent_;
    engine::RoutineHandle follow_;
    ioc::ScopedConnection legChanged_;
    ioc::ScopedConnection hitConnection_;
};

}  // namespace rumpus::gameplay::character
