#pragma once
// On shattered-piece templates: a piece of a body that wore an effect material on top of its own
// (body, effect, inside) shows the effect and the inside only. Field (JSON): "meshRenderer"
// (object path; default: the renderer on this object).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

namespace rumpus::gameplay::character {

class PieceView : public engine::Component {
  public:
    engine::Ref<engine::render::MeshRenderer> meshRenderer;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;
};

}  // namespace rumpus::gameplay::character
