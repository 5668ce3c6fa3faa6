#pragma once
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/di/binder.h"
#include "engine/di/resource_loader.h"
#include "engine/di/type_name.h"

namespace Thornvale::Core {

// A class that is stored as a data asset: plain (not a component), made with its default
// values and filled field by field from its asset.
template <typename T>
concept DataAssetClass = std::is_class_v<T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                         !std::is_base_of_v<Engine::Component, T> && Engine::FieldVisitable<T>;

namespace Detail {
template <typename... Types>
struct FirstDataAsset;
template <typename First, typename... Rest>
struct FirstDataAsset<First, Rest...> {
    using type = std::conditional_t<DataAssetClass<First>, First, typename FirstDataAsset<Rest...>::type>;
};
template <>
struct FirstDataAsset<> {
    using type = void;
};
}  // namespace Detail

// The name a settings binding loads: path + "/" + the class name, "Settings/<Class>" when
// the path is empty.
template <typename TAsset>
std::string SettingsAssetName(std::string_view path) {
    return std::string(path.empty() ? std::string_view("Settings") : path) + "/" +
           Engine::ShortTypeName<TAsset>();
}

// Binds the contracts to the data asset loaded by name (see SettingsAssetName) from the
// binding's first contract that is a data asset class, as one shared instance made when the
// container starts. A binding without a data asset class among its contracts does not compile.
//   FromResourceSettings(container.Bind<GameTimersSettings>());
//   FromResourceSettings(container.Bind<IWalletSettings, WalletSettings>(), "Settings/Wallet");
template <typename... Contracts>
requires(DataAssetClass<Contracts> ||
         ...) auto FromResourceSettings(Engine::ContractBinder<Contracts...> binder,
                                        std::string_view path = {}) {
    using Asset = typename Detail::FirstDataAsset<Contracts...>::type;
    auto concrete = binder.template To<Asset>();
    concrete.FromResource(SettingsAssetName<Asset>(path)).AsSingle().NonLazy();
    return concrete;
}

}  // namespace Thornvale::Core
