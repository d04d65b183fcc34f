#pragma once
// The contract of a module: how it checks its set-up, binds its services and signals, and starts.
#include <memory>
#include <string>
#include <vector>

#include "game/core/framework/debug_pages.h"
#include "game/core/framework/module_verification_result.h"
#include "game/core/framework/priority.h"
#include "ioc/command_binder.h"
#include "ioc/injectable.h"
#include "ioc/injector.h"

namespace rumpus::core {

// The marker of installers the application installs by itself (derive from it).
struct AutoInstalledModuleAttribute {};

// The marker of a subsystem that owns types (scene components, stored save shapes, configuration
// classes) and binds nothing: the registration hooks reach it, the application neither lists nor
// installs it, so the active modules stay those that run.
struct TypesOnlyModuleAttribute {};

// A module's binding step.
class IContextInstaller : public virtual ioc::Injectable {
  public:
    // Binds the module's services and signal-to-command sequences; runs once, after the module is
    // injected and after every module before it has bound.
    virtual void ExecuteAfterBind(ioc::Injector& injectionBinder, ioc::CommandBinder& commandBinder) = 0;
};

class IModuleInitializer : public virtual ioc::Injectable {
  public:
    virtual void Prepare() = 0;
};

class IModuleVerifier {
  public:
    virtual ~IModuleVerifier() = default;
    virtual ModuleVerificationResult Verify() = 0;
};

class IModuleInstaller {
  public:
    virtual ~IModuleInstaller() = default;
    virtual IContextInstaller* ContextInstaller() = 0;  // may be null
    // A new initializer on each call (null when the module has none); the frame reads it once.
    virtual std::shared_ptr<IModuleInitializer> LogicInitializer() = 0;
    virtual IModuleVerifier* Verifier() = 0;
    virtual Priority GetPriority() const = 0;
    virtual BuildType SupportedBuildType() const = 0;
    virtual std::string Name() const = 0;
    // The scene component types the module owns (module_hooks.h runs it once, before any scene
    // loads); the base owns none.
    virtual void RegisterComponents() {}
    // The module's debug-panel pages, added once every module has started (a page may use any
    // module's services); the base adds none.
    virtual void DebugViews(ioc::Resolver& /*services*/, DebugPages& /*pages*/) {}
};

// The base nearly every module derives from: its own context installer and verifier.
class ModuleInstaller : public IModuleInstaller, public IContextInstaller, public IModuleVerifier {
  public:
    IContextInstaller* ContextInstaller() override { return this; }
    IModuleVerifier* Verifier() override { return this; }
    std::shared_ptr<IModuleInitializer> LogicInitializer() override { return nullptr; }
    BuildType SupportedBuildType() const override { return BuildType::Any; }
    Priority GetPriority() const override { return Priority::Simple; }

    void ExecuteAfterBind(ioc::Injector& injectionBinder, ioc::CommandBinder& commandBinder) final {
        InjectionBinder = &injectionBinder;
        CommandBinder = &commandBinder;
        ExecuteAfterBind();
    }
    // Keeps the unverified results of FindModuleErrors and joins their errors.
    ModuleVerificationResult Verify() override;

  protected:
    // The module's self-checks; the base reports one verified result.
    virtual std::vector<ModuleVerificationResult> FindModuleErrors() {
        return {ModuleVerificationResult::Verified()};
    }
    // The module's bindings.
    virtual void ExecuteAfterBind() {}

    ioc::Injector* InjectionBinder = nullptr;
    ioc::CommandBinder* CommandBinder = nullptr;
};

// The base of a types-only subsystem: it overrides the hooks of the types it owns. Low priority
// keeps it among the game's own modules, after the machinery, in catalog order.
class TypesOnlyModule : public ModuleInstaller, public TypesOnlyModuleAttribute {
  public:
    Priority GetPriority() const override { return Priority::Low; }
};

}  // namespace rumpus::core
