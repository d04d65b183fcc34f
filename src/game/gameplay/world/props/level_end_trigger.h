#pragma once
// The volume at the end of a level: whatever enters it ends the level. Which bodies can enter
// is a matter of its physics layer (only the character's). Field (JSON): "source" (object path
// of a TriggerSource).
#include "engine/core/ref.h"
#include "game/core/helpers/physics_relays.h"
#include "ioc/signal.h"

namespace rumpus::gameplay::world::props {

class LevelEndTrigger : public engine::Component {
  public:
    ioc::Signal<>& OnEnd() { return onEnd_; }
    core::TriggerSource* Source() const { return source_.Get(); }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    ioc::Signal<> onEnd_;
    engine::Ref<core::TriggerSource> source_;
};

}  // namespace rumpus::gameplay::world::props
