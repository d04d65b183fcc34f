#pragma once
// Applies a save to every registered service, and makes a save from them.
#include <string>
#include <vector>

#include "game/saves/save_data.h"
#include "game/saves/save_injector.h"
#include "game/saves/saveable.h"

namespace rumpus::saves {

struct SaveApplyReport {
    // Services whose stored component could not be applied; each was put into its first-start
    // state instead.
    std::vector<std::string> failedServices;
    bool Complete() const { return failedServices.empty(); }
};

class ISaver {
  public:
    virtual ~ISaver() = default;
    // Also keeps the save's members as read, for the saves made afterwards.
    virtual SaveApplyReport LoadFromSave(const SaveData& save) = 0;
    // Every service's component, in registration order, stamped now, followed by the members of
    // the loaded save that no service wrote.
    virtual SaveDataPtr CreateSave() = 0;
    // Later saves hold only what the services write (a reset to first-start states).
    virtual void ForgetLoadedMembers() = 0;
};

class Saver : public ISaver, public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;

    SaveApplyReport LoadFromSave(const SaveData& save) override;
    SaveDataPtr CreateSave() override;
    void ForgetLoadedMembers() override { loadedMembers_.reset(); }

  private:
    std::shared_ptr<const StoredMembers> loadedMembers_;
    std::shared_ptr<ISaveablesRegistry> registry_;
    std::shared_ptr<ISaveInjector> injector_;
};

}  // namespace rumpus::saves
