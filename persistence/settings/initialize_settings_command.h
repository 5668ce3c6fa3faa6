#pragma once
#include <memory>
#include <vector>

#include "engine/di/fwd.h"
#include "engine/routines/task.h"
#include "framework/commands/lockable_command.h"
#include "persistence/settings/isettings_provider.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Settings {

// Start-up step: holds the sequence while every settings asset loads, then hands each
// settings instance of its container its asset. A failed load is logged, keeps no partial
// map and lets the start-up go on with empty instances.
class InitializeSettingsCommand final : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

    std::shared_ptr<ISettingsProvider> Provider;
    std::vector<std::shared_ptr<ISettingsInstanceRegistry>> Registries;

protected:
    void Execute() override;

private:
    static Engine::Task<void> Load(std::shared_ptr<InitializeSettingsCommand> self);
};

}  // namespace Thornvale::Settings
