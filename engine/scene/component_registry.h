#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"

// Inside a component class: the name the type is registered and written under, and the
// TypeName() that returns it.
//   class Health : public Engine::Component { BOWFOLK_COMPONENT(Health) ... };
#define BOWFOLK_COMPONENT(Type)                          \
public:                                                  \
    static constexpr std::string_view kTypeName = #Type; \
    const char* TypeName() const override {              \
        return #Type;                                    \
    }

#define BOWFOLK_REGISTRY_CONCAT_(a, b) a##b
#define BOWFOLK_REGISTRY_CONCAT(a, b) BOWFOLK_REGISTRY_CONCAT_(a, b)

// Registers a component type while the program starts. Only for files that are certainly
// linked (tests, the executable): a library object file that nothing else references is dropped
// by the linker together with its registration. Library code lists its types in its layer's
// Register...Components() function instead (RegisterEngineComponents for engine/).
#define BOWFOLK_REGISTER_COMPONENT(Type)                                                            \
    namespace {                                                                                     \
    [[maybe_unused]] const bool BOWFOLK_REGISTRY_CONCAT(bowfolkComponentRegistered_, __COUNTER__) = \
        ::Engine::ComponentRegistry::Register<Type>();                                              \
    }

namespace Engine {

// Creates components by their registered type name, the names templates and scenes use.
// It is filled while the program starts (each layer's Register...Components(), called by the
// composition root) and only read afterwards; the engine's own types are registered on first use.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    // One registered type.
    struct Entry {
        std::string name;
        std::type_index type;
        Factory create;
    };

    // Registers T under the name its BOWFOLK_COMPONENT declares. Registering the same type again
    // does nothing; another type under a taken name is refused with an error line.
    template <typename T>
    static bool Register() {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        static_assert(
            std::is_same_v<decltype(&T::TypeName), const char* (T::*)() const>,
            "the type needs its own BOWFOLK_COMPONENT(Name) so TypeName() returns its registered name");
        return Register(T::kTypeName, typeid(T),
                        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    static bool Register(std::string_view name, std::type_index type, Factory create);

    static const Entry* Find(std::string_view name);
    static const Entry* Find(std::type_index type);
    // A new, unattached component of the named type; null when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    // Registered names in alphabetical order (debug views, error messages).
    static std::vector<std::string> Names();
};

// Registers the engine's own component types; safe to call more than once. Defined in
// engine/app, above every folder that owns components; the registry calls it on first use.
void RegisterEngineComponents();

}  // namespace Engine
