#pragma once
#include <memory>
#include <optional>
#include <string>

#include "meta/force_update/force_update_save.h"
#include "meta/force_update/i_app_version.h"
#include "persistence/game_configs/force_update_config.h"

namespace Engine {
class Injector;
}

namespace Thornvale::ForceUpdate {

// Decides whether the running app must be asked to update, and whether an update reward is owed;
// the game shows the windows and pays.
class ForceUpdateSystem {
public:
    ForceUpdateSystem() = default;
    ForceUpdateSystem(std::shared_ptr<const ForceUpdateConfig> config, std::shared_ptr<ForceUpdateSave> save,
                      std::shared_ptr<const IAppVersion> appVersion);

    void Inject(Engine::Injector& injector);

    // Whether to prompt now; `targetVersion` is the configured minimum in every case.
    bool ShouldShowUpdate(std::string& targetVersion);
    void OnUpdatePromptShown(const std::optional<std::string>& targetVersion);
    // Whether the update reward is owed; `targetVersion` is the version it is owed for, unset when not.
    bool ShouldShowReward(std::optional<std::string>& targetVersion);
    void MarkRewardClaimed();

    const ForceUpdateConfig& Config() const { return *config_; }
    ForceUpdateSave& Save() const { return *save_; }
    std::string RunningVersion() const;

private:
    std::shared_ptr<const ForceUpdateConfig> config_;
    std::shared_ptr<ForceUpdateSave> save_;
    std::shared_ptr<const IAppVersion> appVersion_;
};

}  // namespace Thornvale::ForceUpdate
