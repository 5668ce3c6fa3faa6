#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/di_container.h"
#include "persistence/configs/config.h"

namespace Thornvale::Configs {

// The config classes the asset folder may hold, by type name: how to make one and how to bind
// it under its own type, IConfig and any further interfaces the class offers (Extra). An asset
// names its class in "$type", else by its file name.
class ConfigTypeRegistry {
public:
    struct Entry {
        std::string typeName;
        std::function<std::shared_ptr<Config>()> create;
        std::function<void(Engine::DiContainer&, const std::shared_ptr<Config>&)> bind;
    };

    template <typename T, typename... Extra>
    ConfigTypeRegistry& Register() {
        static_assert(std::is_base_of_v<Config, T>);
        Entry entry;
        entry.typeName = std::string(T::kTypeName);
        entry.create = [] { return std::static_pointer_cast<Config>(std::make_shared<T>()); };
        entry.bind = [](Engine::DiContainer& container, const std::shared_ptr<Config>& config) {
            auto typed = std::static_pointer_cast<T>(config);
            // The config's own services are injected when the container first hands it out.
            container.Bind<T, IConfig, Extra...>()
                .FromMethod([typed](Engine::Injector& injector) {
                    if constexpr (Engine::HasInjectMethod<T>) typed->Inject(injector);
                    return typed;
                })
                .AsSingle();
        };
        Add(std::move(entry));
        return *this;
    }

    // A later entry for the same type name replaces the earlier one.
    void Add(Entry entry);
    void AddAll(const ConfigTypeRegistry& other);
    const Entry* Find(std::string_view typeName) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace Thornvale::Configs
