#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/serialization/field_visitor.h"

namespace Engine {
class AssetStore;
}

namespace Thornvale::Shop {

// Where the shop's catalogue assets are looked up.
enum class AssetsLocation : int32_t { Resources = 0, Addressables = 1 };
inline constexpr Engine::EnumEntry kAssetsLocationNames[] = {{"Resources", 0}, {"Addressables", 1}};
constexpr Engine::EnumNames FieldEnumNames(AssetsLocation) {
    return {"AssetsLocation", kAssetsLocationNames};
}

// The shop's own settings asset ("Settings/ShopSettings").
class ShopSettings {
public:
    static constexpr std::string_view kAssetName = "Settings/ShopSettings";

    AssetsLocation Location = AssetsLocation::Resources;

    void Visit(Engine::FieldVisitor& v) { v.Field("AssetsLocation", Location); }

    // The asset from the store; its defaults, after a warning, when it is missing or broken.
    static std::shared_ptr<ShopSettings> Load(const Engine::AssetStore& store);
};

}  // namespace Thornvale::Shop
