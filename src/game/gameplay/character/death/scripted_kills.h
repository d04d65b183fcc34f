#pragma once
// Kills entities on a timetable, for scenes that show the death effects (and for looking at
// them in screenshots). Each kill is a hit big enough to kill, dealt to the entity at its time
// (real seconds after this component starts).
// Fields (JSON): "kills": [{"entity": object path, "time": 0.5, "damageType": "Kick",
// "pushForce": 5, "direction": [x, y, z], "hitPoint": [x, y, z] (from the entity's position)}].
//
// A scene opened on its own during development has no application context, so the effects'
// views would never be injected: then this component starts a small one of its own that binds
// what the death effects use.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/gameplay/character/hits/entity.h"
#include "ioc/context.h"

namespace rumpus::gameplay::character {

class ScriptedKills : public engine::Component {
  public:
    struct Kill {
        engine::Ref<Entity> entity;
        double time = 0.0;
        HitInfo hit;
        bool done = false;
    };
    std::vector<Kill> kills;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    ~ScriptedKills() override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::unique_ptr<ioc::Context> context_;
    double elapsed_ = 0.0;
};

}  // namespace rumpus::gameplay::character
