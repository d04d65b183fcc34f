/*
 * Binds the user id storage as a singleton, so everything injecting IUniversalUserIdStorage shares
 * one instance.
 */
#include "game/core/framework/core_installer.h"

#include "game/core/framework/universal_user_id_storage.h"

namespace rumpus::core {

void CoreInstaller::ExecuteAfterBind() {
    InjectionBinder->Bind<IUniversalUserIdStorage>().To<PlayerPrefsUniversalUserIdStorage>().AsSingleton();
}

}  // namespace rumpus::core
