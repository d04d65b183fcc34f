#pragma once
// One hit, whoever deals it, and the interfaces of what can be hit, killed and take sides.
#include <cstdint>
#include <glm/vec3.hpp>

#include "game/gameplay/character/hits/damage_type.h"
#include "ioc/signal.h"

namespace rumpus::gameplay::character {

struct HitInfo {
    int32_t damage = 0;
    float pushForce = 0.0f;
    DamageType damageType = DamageType::None;
    glm::vec3 direction{0.0f};  // unit vector, or zero for no push direction
    glm::vec3 hitPoint{0.0f};   // world space
    EntityGroup from = EntityGroup::None;
};

using HitEvent = ioc::Signal<const HitInfo&>;

class IHittable {
  public:
    virtual ~IHittable() = default;
    // Raised for every hit taken.
    virtual HitEvent& OnHit() = 0;
    virtual bool CanTakeHit(const HitInfo& hit) const = 0;
    virtual void TakeHit(const HitInfo& hit) = 0;
};

class IKillable : public virtual IHittable {
  public:
    // Raised once per death with the killing hit.
    virtual HitEvent& OnDeath() = 0;
    virtual bool IsDead() const = 0;
    virtual int32_t Health() const = 0;
    virtual int32_t MaxHealth() const = 0;
};

class IEntity : public virtual IKillable {
  public:
    virtual EntityGroup Group() const = 0;
    virtual void SetGroup(EntityGroup group) = 0;
};

}  // namespace rumpus::gameplay::character
