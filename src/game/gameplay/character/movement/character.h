#pragma once
// The player's character as the rest of the game sees it: placed and sent along by the level,
// kicking with whichever leg the player wears, stopped on death or at the end. It picks no
// targets itself. It may hold hands (a gun picked up): fire shoots them, a kick lifts them out of
// the way, and the gun that runs dry is thrown away while new hands may already be picked up.
// Fields (JSON): "entity", "movement", "leg", "legParent", "handsParent" (object paths),
// "updateTimeForMovement" (seconds between follow updates, 0.2).
#include <memory>
#include <string>

#include "engine/async/routine.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/core/framework/view.h"
#include "game/gameplay/character/hands/i_character_hands.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/legs/character_leg.h"
#include "game/gameplay/character/movement/character_movement.h"
#include "game/meta/shop/i_leg_item_provider.h"
#include "game/meta/statistics/i_player_statistic.h"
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
    // Follows point like MoveTo but onto the point itself: a place to reach (the level's end),
    // not a target to stand off from at the leg's kick distance.
    void WalkInto(const engine::Transform& point);
    // A tween of the root to position at MaxSpeed × multiplier, eased in and out. A speed that is
    // not positive and finite would never arrive: warned about, the tween completes at once.
    engine::tween::Tween MoveTo(const glm::vec3& position, float multiplier);
    void StopRoutine();
    void Kick();
    bool HasTargetToKick() const;
    // Shoots the held gun when it can attack, counting the shot.
    void Fire();
    bool HasTargetToShoot() const;
    bool HasWeapon() const { return Hands() != nullptr; }
    // Replaces the held hands by these, attached under the hands parent in their own placement.
    void SetHands(hands::ICharacterHands& hands, hands::HandsType type);
    // Takes the hands away at once, also spent ones still being thrown.
    void RemoveHands();
    // The hands held; spent hands on their way out are none.
    hands::ICharacterHands* Hands() const;
    hands::HandsType LastHands() const { return lastHands_; }
    // True when hands are attached, false when their gun is spent.
    engine::Event<bool> OnWeaponChanged;
    // Removes the hands, stops the movement and puts the leg away.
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
    engine::Routine Follow(engine::Ref<engine::Transform> target, bool standOff);
    void StartFollow(const engine::Transform& target, bool standOff);
    void OnEntityHit(const HitInfo& hit);
    void OnWeaponBecameUseless();
    engine::Task<> ThrowSpent(engine::Ref<engine::Component> spent);
    static void Discard(engine::Ref<engine::Component>& hands);

    std::shared_ptr<meta::ILegItemProvider> legItems_;
    std::shared_ptr<engine::RoutineRunner> routines_;
    std::shared_ptr<meta::IPlayerStatistic> statistic_;
    ioc::Injector* injector_ = nullptr;
    engine::Ref<Entity> entity_;
    engine::Ref<CharacterMovement> movement_;
    engine::Ref<CharacterLeg> leg_;
    engine::Ref<engine::Transform> legParent_;
    engine::Ref<engine::Transform> handsParent_;
    engine::Ref<engine::Component> hands_;
    engine::Ref<engine::Component> spent_;
    uint64_t uselessListener_ = 0;
    hands::HandsType lastHands_ = hands::HandsType::None;
    engine::RoutineHandle follow_;
    ioc::ScopedConnection legChanged_;
    ioc::ScopedConnection hitConnection_;
};

}  // namespace rumpus::gameplay::character
