#pragma once
// Strikes from above around the player's character: numberOfHits strikes, delayBetweenHits
// apart, each at a random point within randomOffset of where the character stands. Only
// StopAttack ends the attack.
// Fields (JSON): Weapon's, "numberOfHits", "delayBetweenHits", "randomOffset", "areaHit" (the
// template path of one strike).
#include <memory>
#include <string>

#include "engine/core/transform.h"
#include "game/gameplay/character/weapons/weapon.h"

namespace rumpus::gameplay::world {
class ILevelViewProvider;
}

namespace rumpus::gameplay::weapons {

class AreaWeapon : public Weapon {
  public:
    int32_t numberOfHits = 3;
    float delayBetweenHits = 1.0f;
    float randomOffset = 0.0f;
    std::string areaHit;

    void Inject(ioc::Resolver& r) override;
    bool CanAttack() const override { return true; }
    void Attack() override;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    engine::Routine Strikes();
    void StrikeOnce();
    engine::Transform* Target() const;
    std::shared_ptr<world::ILevelViewProvider> levelView_;
};

}  // namespace rumpus::gameplay::weapons
