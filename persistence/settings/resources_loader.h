#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/di/fwd.h"
#include "persistence/settings/isettings_loader.h"
#include "persistence/settings/settings_type_registry.h"

namespace Engine {
class AssetStore;
}

namespace Thornvale::Settings::Loader {

// Settings from the asset store by name: every settings asset under each path folder, in
// file-name order; completes at once.
class ResourcesLoader final : public ISettingsLoader {
public:
    ResourcesLoader(const Engine::AssetStore& store, std::shared_ptr<const SettingsTypeRegistry> types)
        : store_(&store), types_(std::move(types)) {}

    Engine::Task<std::vector<std::shared_ptr<Settings>>> Load(std::vector<std::string> paths) override;

private:
    const Engine::AssetStore* store_;
    std::shared_ptr<const SettingsTypeRegistry> types_;
};

}  // namespace Thornvale::Settings::Loader
