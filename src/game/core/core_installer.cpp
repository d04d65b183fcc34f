#include "game/core/core_installer.h"

#include "game/core/universal_user_id_storage.h"

namespace rumpus::core {

void CoreInstaller::ExecuteAfterBind() {
    InjectionBinder->Bind<IUniversalUserIdStorage>().To<PlayerPrefsUniversalUserIdStorage>().AsSingleton();
}

}  // namespace rumpus::core
