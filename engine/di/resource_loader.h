#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/fwd.h"
#include "engine/di/type_name.h"

namespace Engine {

// What a container asks of the asset store for a data asset binding.
struct ResourceRequest {
    std::type_index type = typeid(void);
    std::string typeName;  // qualified, for log lines
    std::string name;      // the asset's name in the store, e.g. "Settings/GameTimersSettings"
    // A default instance of the type; empty for types without a default constructor.
    std::function<std::shared_ptr<void>()> create;
    // Reads the asset's fields into an instance; null for types without Visit(FieldVisitor&).
    void (*visit)(void* object, FieldVisitor& visitor) = nullptr;
};

// Loads data assets by name. The asset store implements it; a container finds it among its
// own bindings or its parents'.
class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;
    // Returns an object of exactly request.type, or empty (after logging why) when it cannot.
    virtual std::shared_ptr<void> LoadResource(const ResourceRequest& request) = 0;
};

template <typename T>
concept FieldVisitable = requires(T& object, FieldVisitor& visitor) {
    object.Visit(visitor);
};

template <typename T>
ResourceRequest MakeResourceRequest(std::string name) {
    ResourceRequest request;
    request.type = typeid(T);
    request.typeName = TypeName<T>();
    request.name = std::move(name);
    if constexpr (std::is_default_constructible_v<T>)
        request.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    if constexpr (FieldVisitable<T>)
        request.visit = [](void* object, FieldVisitor& visitor) { static_cast<T*>(object)->Visit(visitor); };
    return request;
}

// Typed loading through the interface: empty when the store has no such asset.
template <typename T>
std::shared_ptr<T> LoadResource(IResourceLoader& loader, std::string name) {
    return std::static_pointer_cast<T>(loader.LoadResource(MakeResourceRequest<T>(std::move(name))));
}

}  // namespace Engine
