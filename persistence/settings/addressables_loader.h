#pragma once
#include <memory>
#include <string>
#include <vector>

#include "persistence/settings/isettings_loader.h"
#include "persistence/settings/settings_type_registry.h"

namespace Engine {
class AssetStore;
}

namespace Thornvale::Settings::Loader {

// Settings through addressable loads: each path's assets are requested asynchronously and
// arrive on later frames; a request that fails fails the whole load.
class AddressablesLoader final : public ISettingsLoader {
public:
    AddressablesLoader(Engine::AssetStore& store, std::shared_ptr<const SettingsTypeRegistry> types)
        : store_(&store), types_(std::move(types)) {}

    Engine::Task<std::vector<std::shared_ptr<Settings>>> Load(std::vector<std::string> paths) override;

private:
    Engine::AssetStore* store_;
    std::shared_ptr<const SettingsTypeRegistry> types_;
};

}  // namespace Thornvale::Settings::Loader
