#pragma once
// A simple particle effect: continuous emission and timed bursts from a cone around the
// object's forward axis, lifetime, gravity, colour and size over life, camera-facing quads.
// Particles live in world space and advance in scaled game time (slow motion slows them).
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/render/material.h"
#include "engine/render/render_frame.h"

namespace engine::render {

enum class ParticleStopAction { None, Disable, Destroy };

class ParticleSystem final : public Component {
  public:
    struct Burst {
        float time = 0.0f;  // seconds after Play
        int count = 10;
    };

    ~ParticleSystem() override;
    static const std::vector<ParticleSystem*>& AllSystems();

    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 3.0f;
    float startSize = 0.2f;
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards
    float emissionRate = 0.0f;     // particles per second while playing
    std::vector<Burst> bursts;
    float shapeAngle = 25.0f;        // degrees around forward; 180 emits in every direction
    float shapeRadius = 0.0f;        // particles start inside a sphere of this radius
    glm::vec4 endColor{1, 1, 1, 0};  // colour over life: startColor x (1 -> endColor)
    float endSize = 1.0f;            // size over life: startSize x (1 -> endSize)
    int maxParticles = 500;
    ParticleStopAction stopAction = ParticleStopAction::None;
    std::shared_ptr<Material> material;  // null: soft additive dots

    void Play();
    // Stops emitting; particles in flight live out their lifetime unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    // Playing, or particles still in flight.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    size_t ParticleCount() const { return particles_.size(); }
    void Seed(uint32_t seed) { random_.seed(seed); }

    // Moves particles on by dt seconds and emits what is due (called by Update).
    void Simulate(float dt);
    void Submit(RenderFrame& frame);

    // Fields: the members above by name (bursts as [{time, count}], material as a content path
    // or inline object, stopAction as "None"|"Disable"|"Destroy").
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
    };
    void Spawn();

    std::vector<Particle> particles_;
    std::vector<ParticleQuad> quads_;
    std::mt19937 random_{12345u};
    bool playing_ = false;
    bool played_ = false;     // the stop action waits for a first Play
    float time_ = 0.0f;       // since Play
    float emitCarry_ = 0.0f;  // fraction of a particle owed by continuous emission
    size_t nextBurst_ = 0;
};

}  // namespace engine::render

template <>
struct engine::EnumNames<engine::render::ParticleStopAction> {
    using E = engine::render::ParticleStopAction;
    static constexpr std::pair<E, std::string_view> members[] = {
        {E::None, "None"}, {E::Disable, "Disable"}, {E::Destroy, "Destroy"}};
};
