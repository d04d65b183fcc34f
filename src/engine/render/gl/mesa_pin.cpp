/*
 * Walks the loaded shared objects and pins those whose path ends in "_dri.so", so it has to run
 * after the driver is loaded.
 */
#include "engine/render/gl/mesa_pin.h"

#if defined(__SANITIZE_ADDRESS__)
#define RUMPUS_PIN_MESA 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUMPUS_PIN_MESA 1
#endif
#endif

#ifdef RUMPUS_PIN_MESA
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

namespace engine::render {

void PinMesaDriver() {
#ifdef RUMPUS_PIN_MESA
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            // RTLD_NOLOAD loads nothing new; RTLD_NODELETE makes the existing mapping permanent.
            if (name.ends_with("_dri.so")) dlopen(info->dlpi_name, RTLD_NOLOAD | RTLD_NODELETE | RTLD_LAZY);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace engine::render
