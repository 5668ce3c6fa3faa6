#include "platform/remote_config/remote_config_installer.h"

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"
#include "platform/remote_config/remote_config.h"

namespace Platform {

namespace {

RemoteConfigSettings LoadSettings(Engine::World& world) {
    RemoteConfigSettings settings;
    const Engine::AssetStore& store = world.GetOrCreateSystem<Engine::AssetStore>();
    if (!store.Exists(RemoteConfigSettings::kAssetName)) return settings;
    const Engine::JsonAsset asset = store.ReadJson(RemoteConfigSettings::kAssetName);
    if (!asset) {
        Engine::Log::Error("[RemoteConfig] {}: {}; using the default settings", asset.file, asset.error);
        return settings;
    }
    Engine::JsonReaderOptions options;
    options.context = asset.file;
    Engine::JsonReader reader(*asset.document, options);
    settings.Visit(reader);
    return settings;
}

std::filesystem::path DataDirectoryOf(Engine::Injector& injector) {
    if (auto directory = injector.TryGet<Engine::DataDirectory>()) return directory->root();
    if (auto prefs = injector.TryGet<Engine::Prefs>()) return prefs->file().parent_path();
    Engine::Log::Warning("[RemoteConfig] No data directory is known; remote-config.json can not be read");
    return {};
}

}  // namespace

void RemoteConfigInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<RemoteConfig>()
        .FromMethod([dataDirectory = dataDirectory_, settings = settings_](Engine::Injector& injector) {
            auto world = injector.Get<Engine::World>();
            return std::make_shared<RemoteConfig>(
                *world, dataDirectory.empty() ? DataDirectoryOf(injector) : dataDirectory,
                settings ? *settings : LoadSettings(*world));
        })
        .AsSingle();
}

}  // namespace Platform
