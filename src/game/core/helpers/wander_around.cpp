/*
 * Sways an object around a base position and base angles with smooth noise driven by game time.
 * Remember() finds the bases by taking the present noise off the present pose, and LateUpdate()
 * writes base plus noise. The last pose is kept, so a move made by other code shows as a
 * difference and shifts the base.
 */
#include "game/core/helpers/wander_around.h"

#include <glm/gtc/noise.hpp>

#include "engine/core/field_table.h"
#include "engine/core/random.h"
#include "engine/core/template_loader.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace rumpus::core {

// Maps noise around 0 to the range 0 to 1, so 0 becomes 0.5; the clamp cuts off overshoot.
float PerlinNoise01(float x, float y) {
    return glm::clamp(0.5f + 0.5f * glm::perlin(glm::vec2(x, y)), 0.0f, 1.0f);
}

void WanderAround::Load(const nlohmann::json& fields, engine::LoadContext&) {
    static const engine::FieldTable<WanderAround> table{
        {"isWorking", &WanderAround::isWorking},
        {"TranslateAmplitude", &WanderAround::TranslateAmplitude},
        {"RotateAmplitude", &WanderAround::RotateAmplitude},
        {"TimeScale", &WanderAround::TimeScale}};
    table.Read(fields, *this);
}

glm::vec3 WanderAround::Noise(const glm::vec3& amplitude) const {
    const float t = static_cast<float>(engine::Time::GameTime()) * TimeScale + Offset;
    // Each axis reads its own row of the noise, so the three do not move in step.
    const float second[3] = {0.0f, 5.0f, 10.0f};
    glm::vec3 out;
    // Stays within plus or minus the amplitude: with amplitude 2, noise 0.75 gives 2 * (1 - 1.5) =
    // -1.
    for (int a = 0; a < 3; ++a) out[a] = amplitude[a] * (1.0f - 2.0f * PerlinNoise01(t, second[a]));
    return out;
}

void WanderAround::Remember() {
    auto& t = GetTransform();
    // At position 5 with noise 0.3 the base is 4.7, so writing 4.7 + 0.3 leaves the object where
    // it stands.
    startPosition_ = t.LocalPosition() - Noise(TranslateAmplitude);
    startAngles_ = t.LocalEulerAngles() - Noise(RotateAmplitude);
    lastPosition_ = t.LocalPosition();
    lastAngles_ = t.LocalEulerAngles();
}

void WanderAround::Awake() {
    // Has to come before Remember(), whose noise depends on Offset; otherwise the first update
    // would jump.
    Offset = engine::Random::Value() * 1000.0f;
    Remember();
}

void WanderAround::StartWandering() {
    // Game time may have moved on while idle, and the old bases would make the object jump to the
    // present noise.
    Remember();
    isWorking = true;
}

void WanderAround::LateUpdate() {
    if (!isWorking) return;
    auto& t = GetTransform();
    // Moved by something else since the last write: wander around the new place.
    if (t.LocalPosition() != lastPosition_) startPosition_ = t.LocalPosition() - Noise(TranslateAmplitude);
    lastPosition_ = startPosition_ + Noise(TranslateAmplitude);
    t.SetLocalPosition(lastPosition_);

    // Euler angles read back from a rotation differ by float noise: compare with a tolerance.
    if (glm::any(glm::greaterThan(glm::abs(t.LocalEulerAngles() - lastAngles_), glm::vec3(0.01f))))
        startAngles_ = t.LocalEulerAngles() - Noise(RotateAmplitude);
    t.SetLocalEulerAngles(startAngles_ + Noise(RotateAmplitude));
    // Read back, not kept as written, because a rotation can return other angles for the same
    // pose, such as 350 for -10.
    lastAngles_ = t.LocalEulerAngles();
}

}  // namespace rumpus::core
