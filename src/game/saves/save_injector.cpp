/*
 * Pairs each service with the component injector that can work with it, and moves state both ways
 * through that injector. Injectors must be registered before saves are applied or extracted, since
 * a service without one raises an exception. Loading picks the service's component out of the
 * list; saving asks the injector to extract a new one.
 */
#include "game/saves/save_injector.h"

#include <fmt/format.h>

namespace rumpus::saves {

bool SaveInjector::Add(std::unique_ptr<SaveComponentInjector> injector) {
    for (const auto& existing : injectors_) {
        // The first injector for a component type wins; the rejected one is destroyed when this
        // call returns.
        if (existing->ComponentType() == injector->ComponentType()) {
            engine::Log::Warning("trying to add duplicate injector: {}, ignoring", injector->ComponentName());
            return false;
        }
    }
    injectors_.push_back(std::move(injector));
    return true;
}

void SaveInjector::AutoRegisterSaves() {
    std::string report = "Register saves:\n";
    for (const auto& entry : types_.Entries()) {
        auto injector = entry.makeInjector();
        // Copied before the move below, which leaves the injector pointer null.
        const std::string name = injector->ComponentName();
        if (Add(std::move(injector))) report += fmt::format("{} save are successfully registed\n", name);
    }
    engine::Log::Info(report);
}

void SaveInjector::RegisterSave(std::unique_ptr<SaveComponentInjector> injector) { Add(std::move(injector)); }

const SaveComponentInjector& SaveInjector::InjectorFor(ISaveable& service) const {
    // The first match in registration order is used.
    for (const auto& injector : injectors_) {
        if (injector->CanWorkWith(service)) return *injector;
    }
    throw std::runtime_error(
        fmt::format("No save injector found for type {} - probably, you forget to register type",
                    ioc::TypeName(typeid(service))));
}

bool SaveInjector::TryInjectSaves(const std::vector<SaveComponentPtr>& components, ISaveable& service,
                                  UtcTime lastSaveTime) {
    const SaveComponentInjector& injector = InjectorFor(service);
    const SaveComponentPtr component = injector.GetSaveToInject(components);
    // An absent component counts as success; false comes only from the injector's own TryInject.
    if (!component) {
        service.PrepareInitial();
        return true;
    }
    return injector.TryInject(*component, service, lastSaveTime);
}

SaveComponentPtr SaveInjector::GetSave(ISaveable& service) {
    SaveComponentPtr component = InjectorFor(service).ExtractSave(service);
    // Stops a null component here, with the service's type in the message, before it can enter a
    // save.
    if (!component)
        throw std::runtime_error(fmt::format("Null came from {}", ioc::TypeName(typeid(service))));
    return component;
}

}  // namespace rumpus::saves
