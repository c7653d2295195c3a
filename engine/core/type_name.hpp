#pragma once
// Readable C++ type names for error messages ("missing resource mine_sim::Store").
#include <string>
#include <typeinfo>

namespace engine {

// Demangles a name from typeid(...).name(); returns it unchanged if that fails.
std::string demangle(const char* mangled);

template <class T>
std::string type_name() {
    return demangle(typeid(T).name());
}

}  // namespace engine
