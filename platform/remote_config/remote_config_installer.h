#pragma once
#include <filesystem>
#include <optional>

#include "engine/di/installer.h"
#include "platform/remote_config/remote_config_settings.h"

namespace Platform {

// Binds the remote-config client as one shared instance. Its settings come from
// "Settings/RemoteConfigSettings" unless given; its data directory is the one given, else the
// bound DataDirectory, else the folder of the bound preferences file.
class RemoteConfigInstaller : public Engine::Installer {
public:
    RemoteConfigInstaller() = default;
    RemoteConfigInstaller(std::filesystem::path dataDirectory, std::optional<RemoteConfigSettings> settings)
        : dataDirectory_(std::move(dataDirectory)), settings_(std::move(settings)) {}

    void InstallBindings(Engine::DiContainer& container) override;

private:
    std::filesystem::path dataDirectory_;
    std::optional<RemoteConfigSettings> settings_;
};

}  // namespace Platform
