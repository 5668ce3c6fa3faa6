#pragma once
#include <concepts>
#include <string>
#include <string_view>

#include "engine/di/type_name.h"

namespace Thornvale::UI {

// A screen class declares the asset key it is loaded under with
//   static constexpr std::string_view kAddressableKey = "Popup_NoInternet";
// A derived class inherits its base's key unless it declares its own.
template <typename T>
concept HasAddressableKey = requires {
    { T::kAddressableKey } -> std::convertible_to<std::string_view>;
};

// The asset key of a screen class: its declared key, else its class name without namespaces.
template <typename T>
std::string KeyOf() {
    if constexpr (HasAddressableKey<T>) {
        const std::string_view key = T::kAddressableKey;
        if (!key.empty()) return std::string(key);
    }
    return Engine::ShortTypeName<T>();
}

}  // namespace Thornvale::UI
