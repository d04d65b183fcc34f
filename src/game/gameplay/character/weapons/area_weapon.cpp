/*
 * Runs an attack as a timed series of strikes. Attack starts Strikes, which calls StrikeOnce for
 * each hit; that asks Target for the character's transform, places an instance of the areaHit
 * template near it and starts the AreaHit found on the instance. From then on the strike runs by
 * itself, so strikes overlap when the delay is shorter than their life.
 */
#include "game/gameplay/character/weapons/area_weapon.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "game/gameplay/character/weapons/area_hit.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "ioc/injector.h"

namespace rumpus::gameplay::weapons {

void AreaWeapon::Inject(ioc::Resolver& r) {
    Weapon::Inject(r);
    levelView_ = r.Get<world::ILevelViewProvider>();
}

void AreaWeapon::Attack() {
    SetAttackEnded(false);
    Run(Strikes(), "AreaWeapon");
}

engine::Routine AreaWeapon::Strikes() {
    // With 3 hits and a delay of 1 second, strikes are placed at 0, 1 and 2 seconds. The character
    // is looked up anew each time, so later strikes follow its movement.
    for (int32_t i = 0; i < numberOfHits; ++i) {
        StrikeOnce();
        co_await engine::WaitSeconds{delayBetweenHits};
    }
}

engine::Transform* AreaWeapon::Target() const {
    // The level and its character are fetched on every call, since either may be absent;
    // StrikeOnce then skips that strike and the series goes on.
    world::RumpusLevel* level = levelView_ ? levelView_->Level() : nullptr;
    auto* c = level ? level->Character() : nullptr;
    return c ? &c->GetTransform() : nullptr;
}

void AreaWeapon::StrikeOnce() {
    engine::Transform* target = Target();
    if (!target) {
        engine::Log::Warning("AreaWeapon {}: no character to strike at", Name());
        return;
    }
    // A uniform point of the disc: the square root keeps the centre from being favoured.
    const float r = randomOffset * std::sqrt(engine::Random::Value());
    // With a randomOffset of 2, a draw of 0.25 gives r = 1: a quarter of the draws fall in the
    // inner half radius, which holds a quarter of the area.
    const float a = engine::Random::Range(0.0f, glm::two_pi<float>());
    const glm::vec3 at = target->Position() + glm::vec3(r * std::cos(a), 0.0f, r * std::sin(a));
    engine::GameObject& strike = engine::TemplateLoader::Instantiate(areaHit, &GetTransform());
    auto& t = strike.GetTransform();
    // The strike is a child of the weapon, so its world position and rotation are set outright to
    // undo the weapon's own pose.
    t.SetPosition(at);
    t.SetRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale(glm::vec3(1.0f));
    auto* hit = strike.GetComponent<AreaHit>();
    if (!hit) {
        engine::Log::Error("AreaWeapon {}: the strike template {} has no AreaHit", Name(), areaHit);
        return;
    }
    hit->group = Group();
    hit->Strike(Routines());
}

void AreaWeapon::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Weapon::Load(fields, ctx);
    static const engine::FieldTable<AreaWeapon> table{{"numberOfHits", &AreaWeapon::numberOfHits},
                                                      {"delayBetweenHits", &AreaWeapon::delayBetweenHits},
                                                      {"randomOffset", &AreaWeapon::randomOffset},
                                                      {"areaHit", &AreaWeapon::areaHit}};
    table.Read(fields, *this);
}

}  // namespace rumpus::gameplay::weapons
