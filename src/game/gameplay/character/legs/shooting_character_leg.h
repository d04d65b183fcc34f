#pragma once
// A leg whose kick is a sequence of real-time waits (the gun and the annihilator): busy from the
// tap until the sequence is over. The sequence belongs to the leg: it is gone with the leg, and
// after every wait it ends when the leg has been switched off (the character stopped, a new leg
// worn), so a dead or finished character never fires. However it ends, the leg is ready again.
// Fields (JSON): "layer" (the animator layer its clips play on), "shootPoint", "muzzle" (object
// paths: where shots leave, and the flash played with each).
#include <memory>

#include "engine/async/routine.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/character/legs/character_leg.h"

namespace engine {
class RoutineRunner;
}

namespace rumpus::gameplay::character {

class ShootingCharacterLeg : public CharacterLeg {
  public:
    void Inject(ioc::Resolver& r) override;
    bool CanKick() const override { return canKick_; }
    void Kick() override;

    int layer = 0;

    // The direction level with the ground, for shots: the leg's own horizontal forward when the
    // direction has none (straight up or down, or zero).
    glm::vec3 LevelDirection(const glm::vec3& direction) const;
    // Where shots leave: the shoot point, else the leg.
    const engine::Transform& ShootPoint() const;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    // Puts the leg back to ready when the sequence holding it ends, unless the leg is gone.
    class ReadyAgain {
      public:
        explicit ReadyAgain(ShootingCharacterLeg& leg) : leg_(&leg) {}
        ReadyAgain(ReadyAgain&& o) noexcept : leg_(std::exchange(o.leg_, nullptr)) {}
        ReadyAgain& operator=(ReadyAgain&&) = delete;
        ~ReadyAgain();

      private:
        engine::Ref<ShootingCharacterLeg> leg_;
    };

    // The kick; it holds `ready` for its whole life.
    virtual engine::Routine KickSequence(ReadyAgain ready) = 0;
    // Checked after every wait of the sequence.
    bool Armed() const { return IsActiveAndEnabled(); }
    // The leg's parent: the character's model that the leg hangs on.
    const engine::Transform& Model() const;
    void PlayMuzzle();
    // The runner the kick runs on: set whenever a kick sequence runs.
    engine::RoutineRunner& Routines() const { return *routines_; }

  private:
    std::shared_ptr<engine::RoutineRunner> routines_;
    engine::Ref<engine::Transform> shootPoint_;
    engine::Ref<engine::render::ParticleSystem> muzzle_;
    bool canKick_ = true;
};

}  // namespace rumpus::gameplay::character
