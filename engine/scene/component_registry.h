#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

// Inside a component class: the name the type is registered and written under, and the
// TypeName() that returns it.
//   class Health : public Engine::Component { BOWFOLK_COMPONENT(Health) ... };
#define BOWFOLK_COMPONENT(Type)                          \
public:                                                  \
    static constexpr std::string_view kTypeName = #Type; \
    const char* TypeName() const override {              \
        return #Type;                                    \
    }

namespace Engine {

// Creates components by their registered type name, the names templates and scenes use.
// One belongs to each running program: it is the world's system, filled while the program starts
// (each layer's Register...Components(registry), called by whoever links that layer) and only read
// afterwards. A test that registers its own types fills its own world's registry and changes
// nothing for the rest of the process.
class ComponentRegistry final : public WorldSystem {
public:
    using Factory = std::unique_ptr<Component> (*)();
    // One registered type.
    struct Entry {
        std::string name;
        std::type_index type;
        Factory create;
    };

    ComponentRegistry() = default;
    // The world's registry (World::GetOrCreateSystem<ComponentRegistry>()).
    explicit ComponentRegistry(World&) {}
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // The registry of the program that runs this world.
    static ComponentRegistry& Of(World& world) { return world.GetOrCreateSystem<ComponentRegistry>(); }

    // Registers T under the name its BOWFOLK_COMPONENT declares. Registering the same type again
    // does nothing; another type under a taken name is refused with an error line.
    template <typename T>
    bool Register() {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        static_assert(
            std::is_same_v<decltype(&T::TypeName), const char* (T::*)() const>,
            "the type needs its own BOWFOLK_COMPONENT(Name) so TypeName() returns its registered name");
        return Register(T::kTypeName, typeid(T),
                        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    bool Register(std::string_view name, std::type_index type, Factory create);

    const Entry* Find(std::string_view name) const;
    const Entry* Find(std::type_index type) const;
    // A new, unattached component of the named type; null when the name is unknown.
    std::unique_ptr<Component> Create(std::string_view name) const;
    // Registered names in alphabetical order (debug views, error messages).
    std::vector<std::string> Names() const;
    size_t size() const;

private:
    // Loaders may parse templates off the main thread while nothing registers any more; the lock
    // keeps a late registration from racing them.
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> byName_;
    std::unordered_map<std::type_index, const Entry*> byType_;
};

// Registers the engine's own component types; safe to call more than once. Defined in
// engine/app, above every folder that owns components.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace Engine
