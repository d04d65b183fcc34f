#pragma once
// The character's base layer: idle while it stands, walk while it moves, chosen by its
// horizontal speed with a cross-fade. Fields (JSON): "idle", "walk" (transitions),
// "walkSpeed" (the speed above which it walks, 0.3).
#include "engine/anim/transition.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rumpus::gameplay::character {

class CharacterMovement;

class LocomotionDriver : public engine::Component {
  public:
    engine::anim::Transition idle, walk;
    float walkSpeed = 0.3f;

    bool IsWalking() const { return walking_; }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void Play(bool walking);
    engine::Ref<CharacterMovement> movement_;
    bool walking_ = false;
    bool playing_ = false;
};

}  // namespace rumpus::gameplay::character
