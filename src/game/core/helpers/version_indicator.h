#pragma once
#include <string>

#include "engine/core/component.h"

namespace rumpus::core {

// Shows prefix + the application's version on the object's text.
class VersionIndicator : public engine::Component {
  public:
    std::string prefix;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
};

}  // namespace rumpus::core
