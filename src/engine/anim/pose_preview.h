#pragma once
// Holds a model in one pose for looking at it: plays a clip frozen at a normalised time on the
// object's animator (added when missing). Optionally shows one child and hides its siblings
// (a model's alternative looks).
#include <string>

#include "engine/core/component.h"

namespace engine::anim {

class PosePreview final : public Component {
  public:
    std::string clip;  // "Models/Player#walk"
    float normalizedTime = 0.0f;
    std::string show;  // a child path below the object, or empty

    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void Start() override;
};

}  // namespace engine::anim
