#pragma once
// Makes a pickable's item noticeable: it bobs up and down by height over period seconds and
// spins about the vertical at spinSpeed degrees per second, in game time.
// Fields (JSON): "height", "period", "spinSpeed".
#include "engine/core/component.h"

namespace rumpus::gameplay::hands {

class Hover : public engine::Component {
  public:
    float height = 0.1f;
    float period = 1.5f;
    float spinSpeed = 90.0f;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    float baseHeight_ = 0.0f;
    double time_ = 0.0;
};

}  // namespace rumpus::gameplay::hands
