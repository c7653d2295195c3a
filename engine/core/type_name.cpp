/*
 * Turns a mangled type name into readable text, falling back to the input.
 */
#include "engine/core/type_name.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status != 0 || !out) return mangled;
    return out.get();
}

}  // namespace engine
