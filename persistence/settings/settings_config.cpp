#include "persistence/settings/settings_config.h"

#include "persistence/configs/config_assets.h"
#include "persistence/configs/config_type_registry.h"

namespace Thornvale::Settings {

void SettingsConfig::Visit(Engine::FieldVisitor& v) {
    v.Field("Location", Location);
    v.Field("Paths", Paths);
}

std::shared_ptr<SettingsConfig> SettingsConfig::Load(const Engine::AssetStore& store) {
    Configs::ConfigTypeRegistry types;
    types.Register<SettingsConfig>();
    auto loaded = Configs::LoadConfigAsset(store, kAssetName, *types.Find(kTypeName));
    if (!loaded) {
        auto defaults = std::make_shared<SettingsConfig>();
        defaults->SetName(std::string(kTypeName));
        return defaults;
    }
    return std::static_pointer_cast<SettingsConfig>(loaded);
}

}  // namespace Thornvale::Settings
