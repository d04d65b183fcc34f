#pragma once
// The contract of a persistent service. A service derives from SaveableComponent<T>, where T is
// its stored component type, and implements Serialize and Deserialize:
//   - Deserialize replaces the whole in-memory state the service owns;
//   - Serialize returns a fresh object that nothing changes afterwards (it is packed on a worker
//     thread);
//   - the service exists before the save is applied (its module initializer injects it).
// A service that overrides Inject or PostConstruct calls the SaveableComponent<T> versions too.
#include <memory>

#include "game/core/framework/priority.h"
#include "game/saves/save_signals.h"
#include "game/saves/save_time.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::saves {

class ISaveable {
  public:
    virtual ~ISaveable() = default;
    // Puts the service into its first-start state.
    virtual void PrepareInitial() = 0;
    // After every service has loaded a stored save.
    virtual void OnPostLoad(double secondsSinceSave, UtcTime utcNow) = 0;
};

template <class T>
class ISaveableOf : public virtual ISaveable {
  public:
    virtual T Serialize() = 0;
    virtual void Deserialize(const T& save, UtcTime lastSaveTime) = 0;
};

class ISaveablesRegistry {
  public:
    virtual ~ISaveablesRegistry() = default;
    // Appends (no duplicate check); loading and saving visit the services in this order.
    virtual void Register(ISaveable& saveable) = 0;
    // A service that goes away before the registry does.
    virtual void Unregister(ISaveable& saveable) = 0;
    virtual const std::vector<ISaveable*>& Saveables() const = 0;
};

class SaveablesRegistry : public ISaveablesRegistry {
  public:
    void Register(ISaveable& saveable) override { saveables_.push_back(&saveable); }
    void Unregister(ISaveable& saveable) override { std::erase(saveables_, &saveable); }
    const std::vector<ISaveable*>& Saveables() const override { return saveables_; }

  private:
    std::vector<ISaveable*> saveables_;
};

template <class T>
class SaveableComponent : public ISaveableOf<T>, public virtual ioc::Injectable {
  public:
    ~SaveableComponent() override {
        if (registry_) registry_->Unregister(*this);
    }

    void Inject(ioc::Resolver& r) override {
        saveRequested_ = r.Get<SaveRequested>();
        registry_ = r.Get<ISaveablesRegistry>();
    }
    void PostConstruct() override { registry_->Register(*this); }

    void ScheduleSave() { saveRequested_->Dispatch(); }
    core::Priority LoadPriority() const { return core::Priority::Simple; }

    void PrepareInitial() override { this->Deserialize(PrepareInitialSave(), UtcNow()); }
    void OnPostLoad(double, UtcTime) override {}

  protected:
    virtual T PrepareInitialSave() { return T{}; }

  private:
    std::shared_ptr<SaveRequested> saveRequested_;
    std::shared_ptr<ISaveablesRegistry> registry_;
};

}  // namespace rumpus::saves
