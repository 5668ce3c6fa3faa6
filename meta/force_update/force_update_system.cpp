/*
 * Combines the configured minimum version, the saved prompt history and the running app's version
 * into two decisions: whether to prompt now and whether a reward is owed. What must outlast a
 * start is written to the save, not kept here. A default-constructed system has to be injected
 * before use, since its methods follow all three pointers unchecked.
 */
#include "meta/force_update/force_update_system.h"

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "meta/force_update/build_app_version.h"
#include "meta/force_update/version_comparison.h"

namespace Thornvale::ForceUpdate {

ForceUpdateSystem::ForceUpdateSystem(std::shared_ptr<const ForceUpdateConfig> config,
                                     std::shared_ptr<ForceUpdateSave> save,
                                     std::shared_ptr<const IAppVersion> appVersion)
    : config_(std::move(config)), save_(std::move(save)), appVersion_(std::move(appVersion)) {
    // Each missing argument gets a default object, which keeps the pointers non-null for the
    // methods below.
    if (!config_) config_ = std::make_shared<ForceUpdateConfig>();
    if (!save_) save_ = std::make_shared<ForceUpdateSave>();
    if (!appVersion_) appVersion_ = std::make_shared<BuildAppVersion>();
}

void ForceUpdateSystem::Inject(Engine::Injector& injector) {
    config_ = injector.TryGet<ForceUpdateConfig>();
    if (!config_) {
        // A build without the asset still decides: the defaults never prompt.
        Engine::Log::Warning("[ForceUpdateSystem] No ForceUpdateConfig is bound; the defaults are used");
        config_ = std::make_shared<ForceUpdateConfig>();
    }
    save_ = injector.Get<ForceUpdateSave>();
    appVersion_ = injector.TryGet<IAppVersion>();
    if (!appVersion_) appVersion_ = std::make_shared<BuildAppVersion>();
}

std::string ForceUpdateSystem::RunningVersion() const {
    return appVersion_->Current();
}

bool ForceUpdateSystem::ShouldShowUpdate(std::string& targetVersion) {
    targetVersion = config_->MinAllowedAndroidVersion;
    // Comes before the version check so that the first launch is recorded even when the app is up
    // to date. That call never prompts, forced or not.
    if (save_->EnsureFirstLaunchTimeSet()) return false;
    if (!IsVersionLower(RunningVersion(), targetVersion)) return false;
    if (config_->IsForce) return true;
    // Reached by optional updates alone. With a minimum of 1.4, version 1.3 running, an interval
    // of 24 hours and the last prompt 5 hours ago, the answer is no; a forced update would have
    // returned true above.
    return save_->CanShowPromptAgain(config_->MinIntervalBetweenPromptsHours);
}

void ForceUpdateSystem::OnUpdatePromptShown(const std::optional<std::string>& targetVersion) {
    save_->MarkPromptShown(targetVersion);
}

bool ForceUpdateSystem::ShouldShowReward(std::optional<std::string>& targetVersion) {
    const bool owed = save_->ShouldShowReward(RunningVersion());
    targetVersion = owed ? save_->PendingTargetVersion() : std::nullopt;
    return owed;
}

void ForceUpdateSystem::MarkRewardClaimed() {
    save_->MarkRewardClaimed();
}

}  // namespace Thornvale::ForceUpdate
