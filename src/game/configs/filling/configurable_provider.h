#pragma once
// The configuration objects of the run, at most one per class, in registration order.
#include <memory>
#include <typeindex>
#include <vector>

#include "game/configs/filling/configurable.h"

namespace rumpus::configs {

class IConfigurableProvider {
  public:
    virtual ~IConfigurableProvider() = default;
    virtual std::vector<std::shared_ptr<IConfigurable>> Configurables() const = 0;
};

class ConfigurableProvider : public IConfigurableProvider {
  public:
    // False (and nothing added) when an object of the same class is already listed.
    bool Add(std::shared_ptr<IConfigurable> configurable) {
        const IConfigurable& added =
            *configurable;  // typeid of a plain reference: no side effects to warn about
        const std::type_index type(typeid(added));
        for (const auto& listed : list_) {
            const IConfigurable& existing = *listed;
            if (std::type_index(typeid(existing)) == type) return false;
        }
        list_.push_back(std::move(configurable));
        return true;
    }
    std::vector<std::shared_ptr<IConfigurable>> Configurables() const override { return list_; }

  private:
    std::vector<std::shared_ptr<IConfigurable>> list_;
};

}  // namespace rumpus::configs
