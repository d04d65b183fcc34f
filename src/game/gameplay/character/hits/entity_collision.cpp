/*
 * Turns physical impacts into hits on an Entity. Awake looks up the ignored layer and the default
 * entity; each new collision is then filtered by collider, layer and speed before HitFor builds
 * the hit. The entity has the last word, as its TakeHit may still refuse.
 */
#include "game/gameplay/character/hits/entity_collision.h"

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/core/template_loader.h"
#include "engine/physics/components/collider_component.h"
#include "engine/physics/layers.h"

namespace rumpus::gameplay::character {

void EntityCollision::Awake() {
    characterLayer_ = engine::physics::Layers::NameToLayer("Character");
    if (!entity) entity = GetComponentInParent<Entity>();
}

HitInfo EntityCollision::HitFor(const engine::physics::Collision& collision) const {
    HitInfo hit;
    hit.damage = 1;
    hit.damageType = DamageType::Collision;
    hit.pushForce = glm::length(collision.relativeVelocity);
    hit.direction = engine::SafeNormalize(collision.Normal().value_or(glm::vec3(0.0f)));
    if (!collision.contacts.empty())
        hit.hitPoint = collision.contacts.front().point;
    else if (Entity* e = entity.Get())
        hit.hitPoint = e->GetTransform().Position();
    else
        hit.hitPoint = GetTransform().Position();
    // With no side named, the friendly fire test in Entity::CanTakeHit passes, so an impact can
    // hurt players and enemies alike.
    hit.from = EntityGroup::None;
    return hit;
}

void EntityCollision::OnCollisionEnter(const engine::physics::Collision& collision) {
    Entity* e = entity.Get();
    if (!e || !collision.collider) return;
    // A negative layer index, the initial value, switches this test off.
    if (characterLayer_ >= 0 && collision.collider->GetGameObject().Layer() == characterLayer_) return;
    const glm::vec3 v = collision.relativeVelocity;
    // Compares squares to avoid a root. The limit itself does no damage: with speedForDamage 5,
    // speed 5 fails (25 > 25) and speed 6 passes (36 > 25). The negated form also turns away NaN.
    if (!(glm::dot(v, v) > speedForDamage * speedForDamage)) return;
    e->TakeHit(HitFor(collision));
}

void EntityCollision::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    engine::ReadField(fields, "speedForDamage", speedForDamage);
    if (auto it = fields.find("entity"); it != fields.end() && it->is_string())
        entity = ctx.Require(it->get<std::string>()).GetComponent<Entity>();
}

}  // namespace rumpus::gameplay::character
