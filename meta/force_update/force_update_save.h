#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/field_visitor.h"
#include "persistence/saves/save_component.h"
#include "persistence/saves/saveable_component.h"
#include "persistence/saves/shared_save_record.h"

namespace Engine {
class Injector;
}

namespace Thornvale::ForceUpdate {

// The update prompt's record in the save document: the version the last prompt asked for (until its
// reward is claimed), the last version whose reward was claimed, and when the last prompt and the
// first launch were, in UTC ticks (0 = never). An unset version is left out of the document.
class ForceUpdateSaveData final : public Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "ForceUpdateSaveData";

    std::optional<std::string> PendingTargetVersion;
    std::optional<std::string> RewardedTargetVersion;
    int64_t LastPromptShownTimeTicks = 0;
    int64_t FirstLaunchTimeTicks = 0;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("PendingTargetVersion", PendingTargetVersion);
        v.Field("RewardedTargetVersion", RewardedTargetVersion);
        v.Field("LastPromptShownTimeTicks", LastPromptShownTimeTicks);
        v.Field("FirstLaunchTimeTicks", FirstLaunchTimeTicks);
    }
};

// What the update prompt remembers across starts: when the app first ran, when the last prompt was
// shown and for which version, and which update reward is owed or already claimed. Times come from
// the game's time service.
class ForceUpdateSave final : public Saves::SaveableComponent<ForceUpdateSaveData> {
public:
    using UtcTicks = std::function<int64_t()>;

    ForceUpdateSave();

    void Inject(Engine::Injector& injector);
    // Reads the current UTC time from `now` instead of the time service.
    void UseClock(UtcTicks now) { now_ = std::move(now); }

    const ForceUpdateSaveData& Data() const { return data_.Get(); }

    const std::optional<std::string>& PendingTargetVersion() const { return data_->PendingTargetVersion; }
    void SetPendingTargetVersion(std::optional<std::string> version);
    const std::optional<std::string>& RewardedTargetVersion() const { return data_->RewardedTargetVersion; }
    void SetRewardedTargetVersion(std::optional<std::string> version);

    // True only for the first launch after a fresh install (the call that counts it).
    bool EnsureFirstLaunchTimeSet();
    // Whether the last prompt is at least `minIntervalHours` ago (or there was none).
    bool CanShowPromptAgain(float minIntervalHours) const;
    // Remembers a prompt for `targetVersion` now; an unset or empty target records nothing.
    void MarkPromptShown(const std::optional<std::string>& targetVersion);
    // Whether the reward for the pending target is owed to an app running `currentVersion`.
    bool ShouldShowReward(const std::optional<std::string>& currentVersion) const;
    // The pending target becomes the rewarded one; nothing stays pending.
    void MarkRewardClaimed();

    std::shared_ptr<ForceUpdateSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<ForceUpdateSaveData> data, Engine::DateTime lastSaveTime) override;

private:
    int64_t UtcNowTicks() const;

    Saves::SharedSaveRecord<ForceUpdateSaveData> data_;
    UtcTicks now_;
};

}  // namespace Thornvale::ForceUpdate
