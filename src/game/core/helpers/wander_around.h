#pragma once
// A noise-driven idle motion around wherever the object is, also after something else moves it.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace rumpus::core {

class WanderAround : public engine::Component {
  public:
    bool isWorking = false;
    glm::vec3 TranslateAmplitude{0.2f, 0.2f, 0.2f};
    glm::vec3 RotateAmplitude{7.0f, 5.0f, 7.0f};  // Euler degrees
    float TimeScale = 0.1f;

    void StartWandering();
    void StopWandering() { isWorking = false; }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override { isWorking = false; }

  private:
    // amplitude.a * (1 - 2 * noise(t * TimeScale + Offset, 0 / 5 / 10)) per axis.
    glm::vec3 Noise(const glm::vec3& amplitude) const;
    void Remember();

    float Offset = 0.0f;
    glm::vec3 startPosition_{0.0f};
    glm::vec3 startAngles_{0.0f};
    glm::vec3 lastPosition_{0.0f};
    glm::vec3 lastAngles_{0.0f};
};

// Perlin noise in [0, 1] (about 0.5 on average), as designers tune amplitudes for.
float PerlinNoise01(float x, float y);

}  // namespace rumpus::core
