#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// The readable, namespace-qualified name of a type ("Bowfolk::StartApp"), for log lines.
std::string TypeName(const std::type_info& type);
std::string TypeName(std::type_index type);

template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}

// The class name without its namespaces ("StartApp"); data assets are stored under it.
std::string ShortTypeName(const std::type_info& type);

template <typename T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace Engine
