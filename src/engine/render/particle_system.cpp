/*
 * Runs a particle effect on the CPU. Play resets the clock and the burst cursor; Update then calls
 * Simulate, which moves and expires particles before emitting new ones, and applies the stop
 * action once the effect is over. Submit turns the live particles into quads without changing
 * them.
 */
#include "engine/render/particle_system.h"

#include <glm/gtc/constants.hpp>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/core/time.h"
#include "engine/render/active_set.h"
#include "engine/render/render_error.h"

namespace engine::render {
ParticleSystem::~ParticleSystem() { ActiveSet<ParticleSystem>::Of().Remove(this); }
void ParticleSystem::OnEnable() { ActiveSet<ParticleSystem>::Of().Add(this); }
void ParticleSystem::OnDisable() { ActiveSet<ParticleSystem>::Of().Remove(this); }
const std::vector<ParticleSystem*>& ParticleSystem::AllSystems() {
    return ActiveSet<ParticleSystem>::Of().Items();
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// Particles already in flight stay. Nothing is emitted here: bursts at time 0 come due in the next
// Simulate.
void ParticleSystem::Play() {
    playing_ = true;
    played_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Once the cap is reached the rest of the count is dropped, not queued.
    for (int i = 0; i < count && particles_.size() < static_cast<size_t>(maxParticles); ++i) Spawn();
}

void ParticleSystem::Spawn() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform& t = GetTransform();
    // A direction inside the cone: uniform over the cap's area.
    float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
    // Equal steps in z cover equal areas of a sphere, so z is drawn evenly from cosMax to 1. At 90
    // degrees cosMax is 0, a hemisphere; at 180 it is -1, the whole sphere.
    float z = 1.0f - unit(random_) * (1.0f - cosMax);
    float phi = unit(random_) * glm::two_pi<float>();
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    glm::vec3 local{r * std::cos(phi), r * std::sin(phi), z};
    glm::vec3 direction = t.Rotation() * local;
    // The cube root evens out the density by volume: a draw of 0.125 gives half the radius, which
    // encloses an eighth of the sphere.
    glm::vec3 offset = direction * shapeRadius * std::cbrt(unit(random_));
    particles_.push_back({t.Position() + offset, direction * startSpeed, 0.0f, startLifetime});
}

void ParticleSystem::Update() { Simulate(static_cast<float>(Time::DeltaTime())); }

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_) {
        time_ += dt;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_)
            Emit(bursts[nextBurst_++].count);
        // The fraction carries over between steps: at rate 10 and dt 0.25, 2.5 are owed, 2 are
        // emitted and 0.5 is kept, so the next step emits 3.
        emitCarry_ += emissionRate * dt;
        int due = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(due);
        Emit(due);
        if (time_ >= duration) {
            if (looping) {
                // Keeping the overshoot stops loops from drifting. With duration 1, a step that
                // reaches 1.1 restarts at 0.1, and bursts up to 0.1 fire at once.
                time_ -= duration;
                nextBurst_ = 0;
                while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_)
                    Emit(bursts[nextBurst_++].count);
            } else {
                playing_ = false;
            }
        }
    }
    if (played_ && !IsAlive() && stopAction != ParticleStopAction::None) {
        // Cleared so that the action runs once for each Play.
        played_ = false;
        if (stopAction == ParticleStopAction::Destroy)
            GameObject::Destroy(GetGameObject());
        else
            GetGameObject().SetActive(false);
    }
}

void ParticleSystem::Submit(RenderFrame& frame) {
    if (particles_.empty()) return;
    // The frame receives a span over quads_, so this buffer must not change until the frame is
    // drawn.
    quads_.clear();
    for (const auto& p : particles_) {
        float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        // Start colour and size are read here rather than stored at spawn, so changing them also
        // affects particles in flight. At half life an endSize of 0.5 gives 0.75 of startSize.
        glm::vec4 color = startColor * glm::mix(glm::vec4(1), endColor, life);
        float size = startSize * glm::mix(1.0f, endSize, life);
        quads_.push_back({p.position, size, color, 0.0f});
    }
    frame.particles.push_back({material.get(), quads_, 1u << (GetGameObject().Layer() & 31)});
}

void ParticleSystem::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<ParticleSystem> table{
        {"duration", &ParticleSystem::duration},
        {"looping", &ParticleSystem::looping},
        {"playOnAwake", &ParticleSystem::playOnAwake},
        {"startLifetime", &ParticleSystem::startLifetime},
        {"startSpeed", &ParticleSystem::startSpeed},
        {"startSize", &ParticleSystem::startSize},
        {"startColor", &ParticleSystem::startColor, FieldShape::Color},
        {"gravityModifier", &ParticleSystem::gravityModifier},
        {"emissionRate", &ParticleSystem::emissionRate},
        {"shapeAngle", &ParticleSystem::shapeAngle},
        {"shapeRadius", &ParticleSystem::shapeRadius},
        {"endColor", &ParticleSystem::endColor, FieldShape::Color},
        {"endSize", &ParticleSystem::endSize},
        {"maxParticles", &ParticleSystem::maxParticles}};
    table.Read(fields, *this);
    if (auto it = fields.find("bursts"); it != fields.end()) {
        bursts.clear();
        for (const auto& b : *it) bursts.push_back({b.value("time", 0.0f), b.value("count", 10)});
        // Simulate stops at the first burst not yet due, so bursts must be in time order; code
        // that fills the list directly has to keep that order too.
        std::sort(bursts.begin(), bursts.end(),
                  [](const Burst& a, const Burst& b) { return a.time < b.time; });
    }
    if (auto it = fields.find("material"); it != fields.end())
        material =
            it->is_string() ? Material::Load(it->get<std::string>()) : Material::FromJson(*it, "Particles");
    ReadEnum(fields, "stopAction", stopAction);
}

}  // namespace engine::render
