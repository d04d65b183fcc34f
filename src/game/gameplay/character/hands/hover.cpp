/*
 * Bobs and spins its object by rewriting the local transform every update. Start records the
 * resting height, and Update derives the bob from that height and the accumulated time, so
 * rounding never makes the object drift. The spin, by contrast, is added to the current rotation.
 */
#include "game/gameplay/character/hands/hover.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/field_table.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace rumpus::gameplay::hands {

void Hover::Start() { baseHeight_ = GetTransform().LocalPosition().y; }

void Hover::Update() {
    const double dt = engine::Time::DeltaTime();
    time_ += dt;
    auto& t = GetTransform();
    glm::vec3 p = t.LocalPosition();
    // A period of 1.5 peaks at 0.375 s, where the phase is pi/2; a zero or negative period gives
    // phase 0 and no bob.
    const double phase = period > 0.0f ? 2.0 * 3.14159265358979 * time_ / period : 0.0;
    p.y = baseHeight_ + height * static_cast<float>(std::sin(phase));
    t.SetLocalPosition(p);
    const float turn = glm::radians(spinSpeed * static_cast<float>(dt));
    // Multiplying from the left turns about the parent's vertical, so a tilted item keeps its
    // tilt.
    t.SetLocalRotation(glm::angleAxis(turn, glm::vec3(0, 1, 0)) * t.LocalRotation());
}

void Hover::Load(const nlohmann::json& fields, engine::LoadContext&) {
    static const engine::FieldTable<Hover> table{
        {"height", &Hover::height}, {"period", &Hover::period}, {"spinSpeed", &Hover::spinSpeed}};
    table.Read(fields, *this);
}

}  // namespace rumpus::gameplay::hands
