#pragma once
// Fills the configuration properties of one object, key by key: a key that fails is logged and keeps the
// value the object was built with; the other keys are still filled.
#include <memory>

#include "game/configs/filling/backed_up_config_applier.h"
#include "game/configs/filling/configurable.h"

namespace rumpus::configs {

class ConfigTypeFiller {
  public:
    explicit ConfigTypeFiller(BackedUpConfigApplier applier);

    void Fill(IConfigurable& object);
    const BackedUpConfigApplier& Applier() const { return applier_; }

  private:
    void FillProperty(const ConfigProperty& property);

    BackedUpConfigApplier applier_;
};

}  // namespace rumpus::configs
