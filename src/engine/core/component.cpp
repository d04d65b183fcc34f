/*
 * Links a component to its object and to the running engine's world.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <memory>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again sends no notification. Without a running engine only the flag
    // changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Engine::HasCurrent()) Engine::Current().GetWorld().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

std::string Component::TypeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    // The demangler allocates with malloc, hence std::free as the deleter. If it fails, the raw
    // type name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

void Component::Load(const nlohmann::json&, LoadContext&) {}

}  // namespace engine
