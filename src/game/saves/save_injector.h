#pragma once
// The component injectors of every registered component type: which component goes to which
// service, and back.
#include <memory>
#include <vector>

#include "game/saves/save_component_injector.h"
#include "game/saves/save_types.h"

namespace rumpus::saves {

class ISaveInjector {
  public:
    virtual ~ISaveInjector() = default;
    // One injector per registered component type.
    virtual void AutoRegisterSaves() = 0;
    // Gives the service its component from the list; a service whose component is not in the save
    // (one newer than the save) is put into its first-start state. False when deserializing failed.
    virtual bool TryInjectSaves(const std::vector<SaveComponentPtr>& components, ISaveable& service,
                                UtcTime lastSaveTime) = 0;
    virtual SaveComponentPtr GetSave(ISaveable& service) = 0;
    // Adds one injector by hand; a second one for a component type is ignored with a warning.
    virtual void RegisterSave(std::unique_ptr<SaveComponentInjector> injector) = 0;
};

class SaveInjector : public ISaveInjector {
  public:
    SaveInjector() : SaveInjector(SaveTypes::Instance()) {}
    explicit SaveInjector(const SaveTypes& types) : types_(types) {}

    void AutoRegisterSaves() override;
    bool TryInjectSaves(const std::vector<SaveComponentPtr>& components, ISaveable& service,
                        UtcTime lastSaveTime) override;
    SaveComponentPtr GetSave(ISaveable& service) override;
    void RegisterSave(std::unique_ptr<SaveComponentInjector> injector) override;

  private:
    const SaveComponentInjector& InjectorFor(ISaveable& service) const;
    bool Add(std::unique_ptr<SaveComponentInjector> injector);

    const SaveTypes& types_;
    std::vector<std::unique_ptr<SaveComponentInjector>> injectors_;
};

}  // namespace rumpus::saves
