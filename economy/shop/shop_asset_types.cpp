/*
 * Maps a class name to a factory and fills the new object from a JSON document. Items are searched
 * before currencies, so a name registered as both gives an item.
 */
#include "economy/shop/shop_asset_types.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/serialization/typed_document.h"

namespace Thornvale::Shop {

// Appends, so after the call the other registry's classes take precedence over equal names already
// here.
void ShopAssetTypeRegistry::AddAll(const ShopAssetTypeRegistry& other) {
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    currencies_.insert(currencies_.end(), other.currencies_.begin(), other.currencies_.end());
}

ShopAsset ShopAssetTypeRegistry::Read(const Engine::Json& document, std::string_view assetName,
                                      std::string_view file) const {
    ShopAsset asset;
    asset.name = std::string(assetName);
    // Without a type marker the last path segment names the class: "shop/gems/Pack" gives "Pack".
    const size_t slash = assetName.rfind('/');
    asset.typeName = std::string(slash == std::string_view::npos ? assetName : assetName.substr(slash + 1));
    if (auto marker = Engine::TypeMarker(document)) asset.typeName = std::move(*marker);
    // The last registration of a name wins, so the game may replace a framework class.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->typeName != asset.typeName) continue;
        asset.item = it->create();
        // With no slash, rfind gives npos and adding 1 wraps to 0, which keeps the whole name.
        asset.item->assetName = asset.name.substr(asset.name.rfind('/') + 1);
        Engine::ReadTypedMembers(document, file, *asset.item);
        return asset;
    }
    for (auto it = currencies_.rbegin(); it != currencies_.rend(); ++it) {
        if (it->typeName != asset.typeName) continue;
        asset.currency = it->create();
        Engine::ReadTypedMembers(document, file, *asset.currency);
        return asset;
    }
    return asset;
}

}  // namespace Thornvale::Shop
