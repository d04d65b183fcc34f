/*
 * Takes the discovered installers through three stages: Verify collects the errors of all modules,
 * Install binds the modules one by one, and Launch dispatches StartApp. MapBindings does the first
 * two and has to run before Launch, which relies on verified_. A failed verification stops the
 * whole application, while a failed installation only drops that module from the holder and lets
 * the others go on.
 */
#include "game/core/framework/app_context.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "game/core/framework/app_root.h"
#include "game/core/framework/context_installers_holder.h"
#include "game/core/framework/coroutine_provider.h"
#include "game/core/framework/start_app.h"

namespace rumpus::core {
namespace {

// Inside a catch block: the caught exception's text, whatever was thrown. A module boundary
// holds for exceptions of any type.
std::string CaughtExceptionText() {
    // Rethrows the exception being handled to sort it by type; with none active, the bare throw
    // would end the process.
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

AppContext::AppContext(AppRoot& root, const std::vector<ModuleEntry>& catalog, BuildType build)
    : root_(root), moduleInstallers_(DiscoverInstallers(catalog, build)) {
    std::string names;
    for (auto& installer : moduleInstallers_) names += (names.empty() ? "" : ", ") + installer->Name();
    engine::Log::Info("<color=green>Active modules ordered by priority: " + names + "</color>");
}

void AppContext::MapBindings() {
    // The root is a scene object: the container must not own it.
    InjectionBinder().Bind<ICoroutineProvider>().ToValue(std::shared_ptr<ICoroutineProvider>(
        std::shared_ptr<void>(), static_cast<ICoroutineProvider*>(&root_)));
    // One failed module is enough to skip installation for all of them, so no module binds
    // anything on a faulty set-up.
    verified_ = Verify();
    if (verified_) Install();
}

bool AppContext::Verify() {
    std::vector<std::string> errors;
    for (auto& installer : moduleInstallers_) {
        try {
            IModuleVerifier* verifier = installer->Verifier();
            // A missing verifier is only a warning: the module adds no error and is installed like
            // the rest.
            if (!verifier) {
                engine::Log::Warning("Module {} has no verifier: its set-up is not checked",
                                     installer->Name());
                continue;
            }
            ModuleVerificationResult result = verifier->Verify();
            if (result.Vefified) continue;
            // A failure without text still has to add an entry, because an empty errors list is
            // what counts as success below.
            if (result.Errors && !result.Errors->empty())
                errors.insert(errors.end(), result.Errors->begin(), result.Errors->end());
            else
                errors.push_back(installer->Name() + " failed verification without an error text");
        } catch (...) {
            errors.push_back(installer->Name() + " verifier threw: " + CaughtExceptionText());
        }
    }
    if (errors.empty()) return true;
    engine::Log::Error(
        "<color=red>Some modules wasn't set up correctly, please read next messages and fix them:</color>");
    for (auto& error : errors) engine::Log::Info("<color=red>" + error + "</color>");
    return false;
}

void AppContext::Install() {
    // Built before the loop, so each module's LogicInitializer is read before any module is
    // installed, and bound first so that installers can already have it injected.
    auto holder = std::make_shared<ContextInstallersHolder>(moduleInstallers_);
    InjectionBinder().Bind<ContextInstallersHolder>().ToValue(holder).CrossContext();
    for (auto& installer : moduleInstallers_) {
        // Read outside the try block because the catch block needs it too.
        const std::string name = installer->Name();
        try {
            IContextInstaller* contextInstaller = installer->ContextInstaller();
            if (!contextInstaller)
                throw std::runtime_error("Context installer in " + name + " is null, not installing");
            InjectionBinder().InjectInto(*contextInstaller);
            contextInstaller->ExecuteAfterBind(InjectionBinder(), GetCommandBinder());
        } catch (...) {
            // The loop goes on to the next module. Drop changes just the holder's own copy of the
            // list, so iterating moduleInstallers_ stays valid.
            engine::Log::Error(fmt::format("Error installing {} module. Exception details:\r\n{}", name,
                                           CaughtExceptionText()));
            // Its bindings are incomplete: starting it would fail further from the cause.
            holder->Drop(name);
            engine::Log::Warning("Module {} is not started because its installation failed", name);
        }
    }
}

void AppContext::Launch() {
    if (!verified_) {
        // Dispatching would only end in a missing-binding error that hides the cause above.
        engine::Log::Error("The application does not start: module verification failed");
        // Thrown as a std::exception, the type AppRoot::Start catches to log the failure and quit.
        throw std::runtime_error("Module verification failed; see the errors above");
    }
    InjectionBinder().GetInstance<StartApp>()->Dispatch();
}

}  // namespace rumpus::core
