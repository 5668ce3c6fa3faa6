#pragma once
#include <map>
#include <memory>
#include <typeindex>

#include "engine/di/fwd.h"
#include "persistence/settings/isettings_loader.h"
#include "persistence/settings/isettings_provider.h"
#include "persistence/settings/settings_config.h"

namespace Thornvale::Settings {

// The one settings provider: loads through the bound loader from the places SettingsConfig names.
class SettingsProvider final : public ISettingsProvider {
public:
    SettingsProvider() = default;
    SettingsProvider(std::shared_ptr<ISettingsLoader> loader, std::shared_ptr<SettingsConfig> config)
        : Loader(std::move(loader)), Config(std::move(config)) {}
    void Inject(Engine::Injector& injector);

    Engine::Task<void> Load() override;
    std::shared_ptr<Settings> Get(std::type_index type) const override;
    using ISettingsProvider::Get;

    std::shared_ptr<ISettingsLoader> Loader;  // none when SettingsConfig names no known place
    std::shared_ptr<SettingsConfig> Config;

private:
    std::map<std::type_index, std::shared_ptr<Settings>> settings_;
};

}  // namespace Thornvale::Settings
