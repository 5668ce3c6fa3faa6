#pragma once
#include <span>
#include <string_view>

namespace Thornvale::Saves {

// One record of the save document: its key, the save-data class and the service that owns it.
struct SaveKeyEntry {
    std::string_view key;
    std::string_view dataClass;
    std::string_view owner;
};

// Every record the game's save document may hold. Keys are the JSON property names in the file and
// never change; a save-data class must use one of them.
inline constexpr SaveKeyEntry kSaveKeys[] = {
    {"AdDailyReward", "AdDailyRewardSaveData", "AdDailyRewardSave"},
    {"Ads", "AdsSaveData", "AdsSave"},
    {"Balance", "BalanceSaveData", "BalanceSave"},
    {"Economy", "EconomySaveData", "EconomySave"},
    {"FeatureUnlock", "FeatureUnlockSaveData", "FeatureUnlockSave"},
    {"GameProgress", "GameProgressSaveData", "GameProgressSave"},
    {"GameStages", "GameStagesSaveData", "GameStagesSave"},
    {"GodsSave", "GodsSaveData", "GodsSave"},
    {"Heroes", "HeroesSaveData", "HeroesSave"},
    {"Proposals", "ProposalsSaveData", "ProposalsSave"},
    {"RateUs", "RateUsSaveData", "RateUsSave"},
    {"Settings", "SettingsSaveData", "SettingsSave"},
    {"StarterPack", "StarterPackSaveData", "StarterPackSave"},
    {"PlayerPrefsAdapter", "PlayerPrefsAdapterSaveData", "PlayerPrefsMutator"},
    {"PlayerProfiler", "PlayerProfilerSaveData", "PlayerProfiler"},
    {"Level", "LevelSaveData", "LevelService"},
    {"PlayerStats", "PlayerStatsSaveData", "PlayerStatsService"},
    {"HeroCage", "HeroCageSaveData", "HeroCageSave"},
    {"Skins", "SkinsSaveData", "SkinsService"},
    {"GameTimers", "GameTimersSaveData", "GameTimersManager"},
    {"NotificationPermission", "NotificationPermissionSaveData", "NotificationPermissionSave"},
    {"DailyRewardsSave", "DailyRewardsSaveData", "DailyRewards"},
    {"ForceUpdateSaveData", "ForceUpdateSaveData", "ForceUpdateSave"},
    {"LevelState", "LevelStateSave", "LevelStateSaver"},
    {"SlingshotJetpack", "SlingshotJetpackSave", "SlingshotJetpackService"},
    {"SlingshotUpgrades", "SlingshotUpgradesSave", "SlingshotUpgradesService"},
    {"SlingshotGameStatistics", "SlingshotGameStatisticsSaveData", "SlingshotGameStatistics"},
    {"SlingshotLevelProgressData", "SlingshotLevelProgressData", "SlingshotLevelProgressService"},
    {"SlingshotLevel", "SlingshotLevelSave", "SlingshotLevelProvider"},
    {"ShopPurchases", "ShopPurchasesSaveData", "PurchaseRecordBook"},
};

// The only runtime types a "$type" marker in a save may name: the prize state held in a slingshot
// level's per-object state map. Anything else in a file is a load error, never an object made.
inline constexpr std::string_view kAllowedSaveTypeMarkers[] = {
    "SlingshotGame.Gameplay.Prizes.SlingshotLevelPrizeState, Bowfolk",
};

// The entry of a key, or null when the save document has no such record.
constexpr const SaveKeyEntry* FindSaveKey(std::string_view key) {
    for (const SaveKeyEntry& entry : kSaveKeys)
        if (entry.key == key) return &entry;
    return nullptr;
}

}  // namespace Thornvale::Saves
