#pragma once
// Readable type names for error messages ("rumpus::meta::IWallet", not the mangled form).
#include <string>
#include <typeinfo>

namespace ioc {

// Demangles a compiler type name; returns it unchanged when it cannot be demangled.
std::string Demangle(const char* mangledName);

inline std::string TypeName(const std::type_info& type) { return Demangle(type.name()); }

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace ioc
