#pragma once
// Shows one of the model holder's looks at random (the template keeps all but the first
// inactive) and greys the shown look out at death. Fields (JSON): "deadColor" ([r, g, b, a]),
// "looks" (object path of the looks' holder; its own object when absent).
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::world::enemies {

class ModelRandomizer : public engine::Component {
  public:
    glm::vec4 deadColor{0.35f, 0.35f, 0.35f, 1.0f};
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;
    void OnDestroy() override { death_.Disconnect(); }

  private:
    void OnDeath();
    engine::Ref<engine::Transform> looks_;
    ioc::ScopedConnection death_;
};

// The skinned renderer of the look now shown below `root`: inactive looks are passed over.
engine::render::Renderer* ActiveLookRenderer(const engine::Component& root);

}  // namespace rumpus::gameplay::world::enemies
