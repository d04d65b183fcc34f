#pragma once
// How a module hands its configuration classes to the configs module: each class is made once when
// the configs module binds, so that it can be injected at once, bound as a ready-made value of its
// own type and filled with the fetched values during the start sequence.
#include <memory>

#include "game/configs/filling/configurable_provider.h"
#include "ioc/injector.h"

namespace rumpus::configs {

class ConfigObjects {
  public:
    ConfigObjects(ioc::Injector& injector, ConfigurableProvider& configurables)
        : injector_(injector), configurables_(configurables) {}

    // A class added twice keeps its first object.
    template <class T>
    void Add() {
        auto object = std::make_shared<T>();
        if (configurables_.Add(object)) injector_.Bind<T>().ToValue(object);
    }

  private:
    ioc::Injector& injector_;
    ConfigurableProvider& configurables_;
};

// Offered by a module installer that owns configuration classes (called for every game module, in
// module order, when the configs module binds).
class IConfigsOwner {
  public:
    virtual ~IConfigsOwner() = default;
    virtual void RegisterConfigs(ConfigObjects& objects) const = 0;
};

}  // namespace rumpus::configs
