#include "persistence/settings/settings_provider.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/di/injector.h"

namespace Thornvale::Settings {

void SettingsProvider::Inject(Engine::Injector& injector) {
    Loader = injector.TryGet<ISettingsLoader>();
    Config = injector.TryGet<SettingsConfig>();
}

Engine::Task<void> SettingsProvider::Load() {
    if (!Loader) throw std::runtime_error("no settings loader is bound for the configured location");
    const std::vector<std::string> paths = Config ? Config->Paths : std::vector<std::string>{"Settings"};
    Engine::Task<std::vector<std::shared_ptr<Settings>>> loading = Loader->Load(paths);
    const std::vector<std::shared_ptr<Settings>> loaded = co_await loading;

    std::map<std::type_index, std::shared_ptr<Settings>> byType;
    for (const auto& settings : loaded) {
        if (!settings) continue;
        const std::type_index type = typeid(*settings);
        if (!byType.emplace(type, settings).second)
            throw std::runtime_error("two settings assets of type " + std::string(settings->TypeName()));
    }
    settings_ = std::move(byType);
}

std::shared_ptr<Settings> SettingsProvider::Get(std::type_index type) const {
    const auto it = settings_.find(type);
    return it == settings_.end() ? nullptr : it->second;
}

}  // namespace Thornvale::Settings
