#pragma once
// Death by slicing: the body's visible mesh is cut along the plane of the killing hit and falls
// apart in two pieces. Fields (JSON): "damageType", "template" (content path of the piece
// template), "pushForce".
#include <string>

#include "game/gameplay/character/hits/death_processor.h"

namespace rumpus::gameplay::character {

class SliceProcessor : public DeathProcessor {
  public:
    std::string pieceTemplate;
    float pushForce = 0.0f;

    void Process(Entity& entity, const HitInfo& hit) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

}  // namespace rumpus::gameplay::character
