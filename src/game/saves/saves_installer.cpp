/*
 * Connects the save services in the container and checks what they depend on. ExecuteAfterBind
 * binds shared instances, so that the scheduler, saver and writer meet on the same signals and
 * registry, and leads SaveReady to WriteSaveCommand. FindModuleErrors tries to load the version
 * asset and the key material.
 */
#include "game/saves/saves_installer.h"

#include "engine/core/application.h"
#include "game/saves/save_commands.h"
#include "game/saves/serialization_version.h"

namespace rumpus::saves {

std::shared_ptr<core::IModuleInitializer> SavesInstaller::LogicInitializer() {
    return std::make_shared<SavesInitializer>();
}

void SavesInstaller::DebugViews(ioc::Resolver& services, core::DebugPages& pages) {
    pages.Add("Saves", services.Get<SaveDebugView>());
}

std::vector<core::ModuleVerificationResult> SavesInstaller::FindModuleErrors() {
    std::vector<core::ModuleVerificationResult> results;
    // An exception in here becomes a result instead of ending the function, so the key check below
    // still runs.
    try {
        const auto errors = SerializationVersion::FindErrors(SerializationVersion::Load());
        results.push_back(errors.empty() ? core::ModuleVerificationResult::Verified()
                                         : core::ModuleVerificationResult::HasErrors(errors));
    } catch (const std::exception& e) {
        results.push_back(core::ModuleVerificationResult::HasError(e.what()));
    }
    try {
        SaveKeyMaterial::Load();
        results.push_back(core::ModuleVerificationResult::Verified());
    } catch (const SaveKeyError& e) {
        results.push_back(core::ModuleVerificationResult::HasError(e.what()));
    }
    return results;
}

void SavesInstaller::ExecuteAfterBind() {
    ioc::Injector& binder = *InjectionBinder;
    auto injector = std::make_shared<SaveInjector>();
    binder.Bind<ISaveInjector>().ToValue(injector);
    // Must be a singleton: the members kept by LoadFromSave have to reach the CreateSave calls
    // that follow.
    binder.Bind<ISaver>().To<Saver>().AsSingleton();
    binder.Bind<ISavePacker>().To<SavePacker>().AsSingleton();
    binder.Bind<ISaveParser>().To<SaveParser>().AsSingleton();
    binder.Bind<IAutoConflictSolver>().To<AutoConflictSolver>().AsSingleton();
    binder.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().AsSingleton();
    binder.Bind<SaveHolder>().AsSingleton();
    binder.Bind<SavePipeline>().AsSingleton();
    binder.Bind<SaveScheduler>().AsSingleton();
    binder.Bind<SaveRequested>().AsSingleton();
    binder.Bind<ChangeSaveBehaviour>().AsSingleton();
    // A second instance would bring its own thread and waiting slot, and the order of saves
    // between the two would be lost.
    binder.Bind<SaveWriter>().AsSingleton();
    binder.Bind<SaveDebugView>().AsSingleton();
    binder.Bind<SaveFileStore>().ToValue(std::make_shared<SaveFileStore>(
        engine::Application::PersistentDataPath() / SaveFileStore::kFileName));
    // SaveWriter asks for both names and compares the workers' Location, so it skips the second
    // write when they are equal.
    binder.Bind<ISaveIoWorker>().To<LocalSaveWorker>().AsSingleton().ToName("Online");
    binder.Bind<ISaveIoWorker>().To<LocalSaveWorker>().AsSingleton().ToName("Offline");
    injector->AutoRegisterSaves();
    auto converter = std::make_shared<SaveConverter>();
    // Reads the version asset now unless a version is already held; without the asset this throws
    // SaveFormatError and the bindings below are not made.
    converter->AddConverter(std::make_shared<DropOlderSavesConverter>(Serialization::MinimumVersion()));
    binder.Bind<ISaveConverter>().ToValue(converter);
    CommandBinder->Bind<SaveReady>().To<WriteSaveCommand>();
}

}  // namespace rumpus::saves
