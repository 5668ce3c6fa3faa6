/*
 * Loads the shop settings from the asset store, starting from a default object so that callers get
 * a non-null result either way.
 */
#include "economy/shop/shop_settings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"

namespace Thornvale::Shop {

std::shared_ptr<ShopSettings> ShopSettings::Load(const Engine::AssetStore& store) {
    auto settings = std::make_shared<ShopSettings>();
    const Engine::JsonAsset asset = store.ReadJson(kAssetName);
    // The null test has to precede is_object, which dereferences the document; an array or bare
    // number also ends in the defaults.
    if (!asset.document || !asset.document->is_object()) {
        Engine::Log::Warning(
            "[ShopSettings] {} is missing or not an object; the catalogue is read from Resources",
            kAssetName);
        return settings;
    }
    Engine::JsonReaderOptions options;
    options.context = asset.file;
    Engine::JsonReader reader(*asset.document, options);
    settings->Visit(reader);
    return settings;
}

}  // namespace Thornvale::Shop
