/*
 * Wraps the C++ ABI's demangler so that callers get an ordinary string.
 */
#include "ioc/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ioc {

std::string Demangle(const char* mangledName) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), &std::free);
    if (status != 0 || !demangled) return mangledName;
    return demangled.get();
}

}  // namespace ioc
