/*
 * Delivers one strike: Fire draws the bolt if there is one, then gives the target a hit built from
 * the loaded damage and push. The hit does not depend on the bolt, so a missing effect costs only
 * the picture.
 */
#include "game/gameplay/character/legs/lightning.h"

#include "engine/core/field_table.h"
#include "engine/core/math_util.h"
#include "engine/core/transform.h"
#include "game/core/helpers/object_fields.h"

namespace rumpus::gameplay::character {

HitInfo Lightning::Hit() const {
    HitInfo hit;
    hit.damage = damage;
    hit.damageType = DamageType::Lightning;
    hit.from = EntityGroup::Player;
    hit.pushForce = pushForce;
    return hit;
}

void Lightning::Fire(const glm::vec3& start, Entity& target, float offset) {
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 at = target.GetTransform().Position();
    if (auto* bolt = Bolt()) bolt->Fire(start + up * offset, at + up * 2.0f);
    HitInfo hit = Hit();
    // Taken between the unraised positions, so the bolt's offset does not tilt the push.
    hit.direction = engine::SafeNormalize(at - start);
    target.TakeHit(hit);
}

engine::fx::LightningBolt* Lightning::Bolt() const {
    // A bolt named in the fields wins; otherwise this object is searched on each call, and the
    // result may be null.
    return bolt_ ? bolt_.Get() : GetComponent<engine::fx::LightningBolt>();
}

void Lightning::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    static const engine::FieldTable<Lightning> table{{"damage", &Lightning::damage},
                                                     {"pushForce", &Lightning::pushForce}};
    table.Read(fields, *this);
    bolt_ = core::ReadObjectField<engine::fx::LightningBolt>(fields, "bolt", ctx, *this);
}

}  // namespace rumpus::gameplay::character
