#pragma once
#include <string_view>
#include <vector>

#include "economy/shop/shop_asset_types.h"
#include "engine/routines/task.h"

namespace Thornvale::Shop {

// Where the shop's catalogue comes from: every asset found for a lookup path.
class IScriptableObjectSearcher {
public:
    virtual ~IScriptableObjectSearcher() = default;
    virtual Engine::Task<std::vector<ShopAsset>> Find(std::string_view path) = 0;
};

// The shop's two lookup paths.
struct ShopPath {
    static constexpr std::string_view Items = "Shop/Items";
    static constexpr std::string_view Currencies = "Shop/Currencies";
};

}  // namespace Thornvale::Shop
