#include "game/saves/saver.h"

#include <fmt/format.h>

namespace rumpus::saves {

namespace {

std::string NameOf(ISaveable& service) { return ioc::TypeName(typeid(service)); }

void PrepareInitialLogged(ISaveable& service, SaveApplyReport& report, bool alreadyFailed) {
    try {
        service.PrepareInitial();
    } catch (const std::exception& e) {
        engine::Log::Error("Can not put {} into its first-start state: {}", NameOf(service), e.what());
        if (!alreadyFailed) report.failedServices.push_back(NameOf(service));
    }
}

}  // namespace

void Saver::Inject(ioc::Resolver& r) {
    registry_ = r.Get<ISaveablesRegistry>();
    injector_ = r.Get<ISaveInjector>();
}

// One service that can not take its stored component must not leave the others unloaded, nor
// keep whatever state it was built with: it starts from its first-start state, and the caller
// learns of it so that the stored file is kept before the next save replaces it.
SaveApplyReport Saver::LoadFromSave(const SaveData& save) {
    SaveApplyReport report;
    const std::vector<ISaveable*> services = registry_->Saveables();
    if (save.IsInitial() || !save.Result()) {
        loadedMembers_.reset();
        for (ISaveable* service : services) PrepareInitialLogged(*service, report, false);
        return report;
    }
    const SaveModel& model = *save.Result();
    loadedMembers_ = model.Members;
    const UtcTime lastSaveTime = model.TimeStamp();
    for (ISaveable* service : services) {
        bool applied = false;
        try {
            applied = injector_->TryInjectSaves(model.Components, *service, lastSaveTime);
            if (!applied) engine::Log::Error("Could not insert into {}", NameOf(*service));
        } catch (const std::exception& e) {
            engine::Log::Error("Could not insert into {}: {}", NameOf(*service), e.what());
        }
        if (!applied) {
            report.failedServices.push_back(NameOf(*service));
            PrepareInitialLogged(*service, report, true);
        }
    }
    const UtcTime now = UtcNow();
    const double secondsSinceSave = SecondsBetween(lastSaveTime, now);
    for (ISaveable* service : services) {
        try {
            service->OnPostLoad(secondsSinceSave, now);
        } catch (const std::exception& e) {
            engine::Log::Error("Error after loading the save into {}: {}", NameOf(*service), e.what());
        }
    }
    return report;
}

SaveDataPtr Saver::CreateSave() {
    SaveModel model{SerializationHeader(UtcNow()), {}, nullptr, loadedMembers_};
    for (ISaveable* service : std::vector<ISaveable*>(registry_->Saveables())) {
        model.Components.push_back(injector_->GetSave(*service));
    }
    return std::make_shared<LocalSaveData>(std::make_shared<const SaveModel>(std::move(model)));
}

}  // namespace rumpus::saves
