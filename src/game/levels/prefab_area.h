#pragma once
#include <string>

#include "engine/core/component.h"

namespace rumpus::levels {

// On the root of every area template: names the area it is.
class PrefabArea : public engine::Component {
  public:
    const std::string& AreaId() const { return areaId_; }
    void SetAreaId(std::string id) { areaId_ = std::move(id); }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    std::string areaId_ = "Area_";
};

}  // namespace rumpus::levels
