#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/configs/config.h"

namespace Engine {
class AssetStore;
}

namespace Thornvale::Settings {

// Which loader serves the settings assets.
enum class SettingsLocation : int32_t { Resources = 0, Addressables = 1 };
inline constexpr Engine::EnumEntry kSettingsLocationNames[] = {{"Resources", 0}, {"Addressables", 1}};
constexpr Engine::EnumNames FieldEnumNames(SettingsLocation) {
    return {"SettingsLocation", kSettingsLocationNames};
}

// Where the settings assets come from ("Configs/SettingsConfig").
class SettingsConfig final : public Configs::TypedConfig<SettingsConfig> {
public:
    static constexpr std::string_view kTypeName = "SettingsConfig";
    static constexpr std::string_view kAssetName = "Configs/SettingsConfig";

    SettingsLocation Location = SettingsLocation::Resources;
    // The places to load from, in order.
    std::vector<std::string> Paths{"Settings"};

    void Visit(Engine::FieldVisitor& v) override;

    // The asset as stored, read straight from the store; its defaults (after an error line)
    // when the asset is missing.
    static std::shared_ptr<SettingsConfig> Load(const Engine::AssetStore& store);
};

}  // namespace Thornvale::Settings
