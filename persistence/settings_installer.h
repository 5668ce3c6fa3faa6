#pragma once
#include <memory>

#include "framework/boot/module_installer.h"
#include "persistence/settings/settings_type_registry.h"

namespace Thornvale::Settings {

// Binds the settings loader that SettingsConfig's location names and the settings provider.
// The settings types are the game's own (GameSettingsTypes), every SettingsTypeRegistry bound
// before it, and its own list, a later entry replacing an earlier one of the same type name.
class SettingsInstaller : public Core::ModuleInstaller {
public:
    explicit SettingsInstaller(std::shared_ptr<const SettingsTypeRegistry> types = {})
        : types_(std::move(types)) {}
    void InstallBindings(Engine::DiContainer& container) override;

private:
    std::shared_ptr<const SettingsTypeRegistry> types_;
};

}  // namespace Thornvale::Settings
