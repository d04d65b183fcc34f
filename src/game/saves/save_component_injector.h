/*
 * Lets code that knows only ISaveComponent and ISaveable handle typed components: the template
 * fixes T, and dynamic_cast recovers it. On loading, GetSaveToInject finds the component and
 * TryInject hands it to a service; on saving, ExtractSave builds a new one from the service.
 * Injectors hold no data of their own.
 */
#pragma once
// Moves one component type between the save and the services that store it.
#include <string>
#include <typeindex>
#include <vector>

#include "engine/log/log.h"
#include "game/saves/save_component.h"
#include "game/saves/saveable.h"
#include "ioc/type_name.h"

namespace rumpus::saves {

class SaveComponentInjector {
  public:
    virtual ~SaveComponentInjector() = default;
    virtual std::type_index ComponentType() const = 0;
    virtual std::string ComponentName() const = 0;
    virtual bool CanWorkWith(ISaveable& service) const = 0;
    // The first component of this injector's type, or null.
    virtual SaveComponentPtr GetSaveToInject(const std::vector<SaveComponentPtr>& components) const = 0;
    // Deserializes into the service; an error is logged and reported as false.
    virtual bool TryInject(const ISaveComponent& component, ISaveable& service,
                           UtcTime lastSaveTime) const = 0;
    // Throws std::runtime_error when the service does not store this type, so ask CanWorkWith
    // first.
    virtual SaveComponentPtr ExtractSave(ISaveable& service) const = 0;
};

template <class T>
class TypedSaveComponentInjector : public SaveComponentInjector {
  public:
    std::type_index ComponentType() const override { return typeid(T); }
    std::string ComponentName() const override { return ioc::TypeName<T>(); }
    bool CanWorkWith(ISaveable& service) const override {
        return dynamic_cast<ISaveableOf<T>*>(&service) != nullptr;
    }

    // Later components of the same type are ignored. Null entries fail the cast and are skipped.
    SaveComponentPtr GetSaveToInject(const std::vector<SaveComponentPtr>& components) const override {
        for (const auto& c : components) {
            if (dynamic_cast<const T*>(c.get()) != nullptr) return c;
        }
        return nullptr;
    }

    bool TryInject(const ISaveComponent& component, ISaveable& service, UtcTime lastSaveTime) const override {
        const auto* typed = dynamic_cast<const T*>(&component);
        auto* target = dynamic_cast<ISaveableOf<T>*>(&service);
        // A mismatch on either side ends here, before the service is touched.
        if (typed == nullptr || target == nullptr) return false;
        try {
            // Nothing is rolled back if this throws: whatever the service had already changed
            // stays changed.
            target->Deserialize(*typed, lastSaveTime);
            return true;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Error during deserializing: ") + e.what());
            return false;
        }
    }

    SaveComponentPtr ExtractSave(ISaveable& service) const override {
        auto* source = dynamic_cast<ISaveableOf<T>*>(&service);
        if (source == nullptr) {
            throw std::runtime_error(ioc::TypeName(typeid(service)) + " is not IPersistent<" +
                                     ComponentName() + ">");
        }
        // Exceptions from Serialize are not caught here, unlike those from Deserialize, and reach
        // the caller.
        return std::make_shared<const T>(source->Serialize());
    }
};

}  // namespace rumpus::saves
