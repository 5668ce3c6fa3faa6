#pragma once
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/di/fwd.h"

namespace Engine {

// What an object receives to ask for its services, in a constructor taking Injector& or in
// `void Inject(Engine::Injector&)`. Extra arguments of an Instantiate call come first.
class Injector {
public:
    explicit Injector(DiContainer& container, std::vector<ExtraArg>* extras = nullptr)
        : container_(&container), extras_(extras) {}

    // The service bound for T; a missing binding is logged and throws DiException.
    template <typename T>
    std::shared_ptr<T> Get() {
        return std::static_pointer_cast<T>(GetErased(typeid(T), {}, false));
    }
    // The service bound for T, or empty when there is none (optional injection).
    template <typename T>
    std::shared_ptr<T> TryGet() {
        return std::static_pointer_cast<T>(GetErased(typeid(T), {}, true));
    }
    // The service bound for T under an identifier.
    template <typename T>
    std::shared_ptr<T> GetId(std::string_view id) {
        return std::static_pointer_cast<T>(GetErased(typeid(T), id, false));
    }
    template <typename T>
    std::shared_ptr<T> TryGetId(std::string_view id) {
        return std::static_pointer_cast<T>(GetErased(typeid(T), id, true));
    }
    // Every binding of T, parents' first, then in binding order (list injection).
    template <typename T>
    std::vector<std::shared_ptr<T>> GetAll() {
        std::vector<std::shared_ptr<T>> out;
        for (auto& object : GetAllErased(typeid(T)))
            out.push_back(std::static_pointer_cast<T>(std::move(object)));
        return out;
    }

    // The container doing the injection (commands that create further objects keep it).
    DiContainer& container() const { return *container_; }

private:
    std::shared_ptr<void> GetErased(std::type_index type, std::string_view id, bool optional);
    std::vector<std::shared_ptr<void>> GetAllErased(std::type_index type);

    DiContainer* container_;
    std::vector<ExtraArg>* extras_;
};

// A class that takes its services through a `void Inject(Engine::Injector&)` method.
template <typename T>
concept HasInjectMethod = requires(T& object, Injector& injector) {
    object.Inject(injector);
};

}  // namespace Engine
