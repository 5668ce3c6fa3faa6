/*
 * Turns type_info names into readable ones with the Itanium C++ ABI demangler. Both TypeName
 * overloads go through Demangle, and ShortTypeName strips the namespaces from the result.
 */
#include "engine/di/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {
namespace {
std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its buffer with malloc, hence std::free; if it fails, the mangled
    // name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}
}  // namespace

std::string TypeName(const std::type_info& type) {
    return Demangle(type.name());
}

std::string TypeName(std::type_index type) {
    return Demangle(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = TypeName(type);
    // Cut at the last "::" outside template arguments, so "A::Provider<B::C>" gives "Provider<B::C>".
    int depth = 0;
    // Stays 0 for a name without namespaces, which is returned whole. In the example the outer
    // "::" is at index 1, so start becomes 3.
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
            start = i + 2;
    }
    return full.substr(start);
}

}  // namespace Engine
