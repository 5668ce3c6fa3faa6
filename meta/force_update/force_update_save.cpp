/*
 * Keeps the prompt's history and answers from it whether a prompt may show again and whether a
 * reward is owed. Showing a prompt stores its target as pending; once the running version reaches
 * that target the reward is owed, and claiming moves the target to rewarded and clears pending.
 * Changes go through data_.Edit() followed by ScheduleSave(), while loading swaps in the whole
 * record without scheduling a save.
 */
#include "meta/force_update/force_update_save.h"

#include "engine/core/world.h"
#include "engine/datetime/time_span.h"
#include "engine/di/injector.h"
#include "framework/services/i_time_service.h"
#include "meta/force_update/version_comparison.h"

namespace Thornvale::ForceUpdate {

namespace {

bool IsUnsetOrEmpty(const std::optional<std::string>& version) {
    return !version || version->empty();
}

}  // namespace

ForceUpdateSave::ForceUpdateSave() = default;

void ForceUpdateSave::Inject(Engine::Injector& injector) {
    SaveableComponent::Inject(injector);
    std::weak_ptr<Time::ITimeService> time = injector.TryGet<Time::ITimeService>();
    std::shared_ptr<Engine::IClock> clock;
    if (auto world = injector.TryGet<Engine::World>()) clock = world->sharedClock();
    // The time service is held weakly, so this record does not keep it alive. Once it is gone the
    // world's clock takes over, and with neither the time reads 0.
    now_ = [time, clock]() -> int64_t {
        if (auto service = time.lock()) return service->GetUtcTime().Ticks();
        return clock ? clock->UtcNowTicks() : 0;
    };
}

int64_t ForceUpdateSave::UtcNowTicks() const {
    return now_ ? now_() : 0;
}

void ForceUpdateSave::SetPendingTargetVersion(std::optional<std::string> version) {
    data_.Edit().PendingTargetVersion = std::move(version);
    ScheduleSave();
}

void ForceUpdateSave::SetRewardedTargetVersion(std::optional<std::string> version) {
    data_.Edit().RewardedTargetVersion = std::move(version);
    ScheduleSave();
}

bool ForceUpdateSave::EnsureFirstLaunchTimeSet() {
    // 0 is the mark for never, so this needs a clock that reads non-zero: a stored 0 would make
    // the next call count as the first launch again.
    if (data_->FirstLaunchTimeTicks == 0) {
        data_.Edit().FirstLaunchTimeTicks = UtcNowTicks();
        ScheduleSave();
        return true;
    }
    return false;
}

bool ForceUpdateSave::CanShowPromptAgain(float minIntervalHours) const {
    const int64_t last = data_->LastPromptShownTimeTicks;
    if (last == 0) return true;
    const int64_t elapsed = UtcNowTicks() - last;
    // A prompt stored in the future means the clock was moved back since: waiting for it to come
    // round again could take years, so the prompt may show.
    if (elapsed < 0) return true;
    // Divided as doubles so that parts of an hour count: with a minimum of 1.5, 90 minutes gives
    // 1.5 and may show, while 89 minutes gives about 1.48 and waits.
    const double hours = static_cast<double>(elapsed) / static_cast<double>(Engine::TimeSpan::kTicksPerHour);
    return hours >= static_cast<double>(minIntervalHours);
}

void ForceUpdateSave::MarkPromptShown(const std::optional<std::string>& targetVersion) {
    if (IsUnsetOrEmpty(targetVersion)) return;
    // Replaces any earlier target still unclaimed, so a reward can be owed for the latest prompt
    // alone.
    SetPendingTargetVersion(targetVersion);
    data_.Edit().LastPromptShownTimeTicks = UtcNowTicks();
    ScheduleSave();
}

bool ForceUpdateSave::ShouldShowReward(const std::optional<std::string>& currentVersion) const {
    const auto& pending = data_->PendingTargetVersion;
    if (IsUnsetOrEmpty(pending)) return false;
    // A target already rewarded is not owed again, even if a later prompt made it pending once
    // more. The match is on the stored text, not on version numbers.
    if (data_->RewardedTargetVersion && *data_->RewardedTargetVersion == *pending) return false;
    return IsVersionGreaterOrEqual(currentVersion, pending);
}

void ForceUpdateSave::MarkRewardClaimed() {
    // Has to run before pending is cleared, or the target would be lost. With nothing pending, the
    // last rewarded version stays as it was.
    if (!IsUnsetOrEmpty(data_->PendingTargetVersion)) SetRewardedTargetVersion(data_->PendingTargetVersion);
    SetPendingTargetVersion(std::nullopt);
}

std::shared_ptr<ForceUpdateSaveData> ForceUpdateSave::Serialize() {
    // Shared with the document, never changed under it: the next change copies it first.
    return data_.Snapshot();
}

void ForceUpdateSave::Deserialize(std::shared_ptr<ForceUpdateSaveData> data,
                                  Engine::DateTime /*lastSaveTime*/) {
    data_.Reset(std::move(data));
}

}  // namespace Thornvale::ForceUpdate
