#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/framework/module_installer.h"

namespace rumpus::core {

// The ordered active modules, made once before any module is installed; any module may inject it.
class ContextInstallersHolder {
  public:
    explicit ContextInstallersHolder(const std::vector<std::shared_ptr<IModuleInstaller>>& installers) {
        for (auto& installer : installers) {
            if (auto initializer = installer->LogicInitializer())
                initializers_.push_back({installer->Name(), initializer});
            ActiveAddons.push_back(installer->Name());
        }
        installers_ = installers;
    }

    struct Initializer {
        std::string moduleName;
        std::shared_ptr<IModuleInitializer> initializer;
    };
    // A copy of the initializers in installer order, read once at construction.
    std::vector<Initializer> LogicInitializer() const { return initializers_; }
    // Leaves a module's initializer out (its binding step failed).
    void Drop(const std::string& moduleName) {
        std::erase_if(initializers_, [&](const Initializer& i) { return i.moduleName == moduleName; });
        std::erase_if(installers_, [&](const auto& installer) { return installer->Name() == moduleName; });
    }
    // The modules that installed, in module order.
    const std::vector<std::shared_ptr<IModuleInstaller>>& Installers() const { return installers_; }
    // Kept here for the context's lifetime.
    DebugPages Pages;

    std::vector<std::string> ActiveAddons;

  private:
    std::vector<Initializer> initializers_;
    std::vector<std::shared_ptr<IModuleInstaller>> installers_;
};

}  // namespace rumpus::core
