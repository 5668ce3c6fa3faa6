/*
 * Turns one saved level number into a pack, an index in that pack and a loop count, and announces
 * level changes. Setup keeps a collection only when validation finds levels in it, then
 * LevelInPack caches the position. The announcing methods build a LevelInfo from that cached
 * position and the save record, fire a signal if there is a bus and, except on leaving, invoke an
 * event. Storing a new level number leaves the cached position alone, so LevelInPack has to run
 * again before the pack and index follow.
 */
#include "battle/level/level_service.h"

#include <algorithm>

#include "engine/log/log.h"
#include "framework/game/level_signals.h"

namespace Bowfolk {

void LevelService::Inject(Engine::Injector& injector) {
    LegacySaveableComponent::Inject(injector);
    signalBus_ = injector.TryGet<Engine::SignalBus>();
}

// One pack with levels is enough to pass. That guarantees LevelInPack a positive loop length to
// divide by and a pack at which its walk can stop.
bool LevelService::ValidateCollection() {
    if (!collection_) {
        Engine::Log::Error("[LevelService] No level collection; every level stays at the first position");
        return false;
    }
    const int packs = collection_->PacksCount();
    if (packs <= 0) {
        Engine::Log::Error(
            "[LevelService] The level collection has no packs; every level stays at the first position");
        return false;
    }
    bool anyLevels = false;
    for (int pack = 0; pack < packs; ++pack) {
        ILevelPack& levels = collection_->GetPack(pack);
        if (levels.LevelsCount() <= 0) {
            const bool restored = levels.RestoreDefaultTemplates() && levels.LevelsCount() > 0;
            Engine::Log::Error("[LevelService] Pack {} has no levels; {}", pack,
                               restored ? "using the asset's own templates" : "it is passed over");
        }
        // The count is read again here because restoring the templates may have just filled the
        // pack.
        anyLevels = anyLevels || levels.LevelsCount() > 0;
    }
    if (!anyLevels) {
        Engine::Log::Error("[LevelService] No pack has levels; every level stays at the first position");
        return false;
    }
    return true;
}

void LevelService::Setup(std::shared_ptr<ILevelCollection> collection) {
    collection_ = std::move(collection);
    // A rejected collection is dropped, so the other methods need only test the pointer.
    if (!ValidateCollection()) collection_.reset();
    continues_ = 0;
    LevelInPack();
}

// With packs of 3 and 5 levels, level 20 skips 2 loops of 8, leaving level 4 at pack 4. That
// pack's 3 levels are passed, which gives pack 5, index 1 and loop 3.
void LevelService::LevelInPack() {
    int32_t pack = 0;
    int32_t level = save_->CurrentLevel;
    if (!collection_) {
        currentPack_ = 0;
        levelInPack_ = 0;
        loop_ = 1;
        return;
    }
    const int32_t packs = collection_->PacksCount();
    // One loop over every pack takes this many levels; whole loops are skipped at once so a large
    // level number does not walk pack by pack.
    int64_t perLoop = 0;
    for (int32_t i = 0; i < packs; ++i) perLoop += std::max(0, collection_->GetPack(i).LevelsCount());
    if (level < 0) level = 0;
    const int64_t loops = level / perLoop;
    level = static_cast<int32_t>(level - loops * perLoop);
    pack = static_cast<int32_t>(loops * packs);
    for (;;) {
        // The pack index keeps growing past PacksCount here, and a pack without levels counts as
        // zero and is stepped over.
        const int32_t count = std::max(0, collection_->GetPack(pack).LevelsCount());
        if (level < count) break;
        level -= count;
        ++pack;
    }
    currentPack_ = pack;
    levelInPack_ = level;
    loop_ = pack / packs + 1;
}

LevelSequenceInfo LevelService::CurrentSequenceInfo() const {
    LevelSequenceInfo info;
    info.pack = currentPack_;
    info.id = save_->CurrentLevel;
    info.levelInPack = levelInPack_;
    info.totalLevelsInPack = collection_ ? collection_->GetPack(currentPack_).LevelsCount() : 0;
    info.loop = loop_;
    info.levelsPlayed = save_->LevelsPlayed;
    return info;
}

// Location and level number count from one for display, while levelId stays the zero-based index
// in the pack.
LevelInfo LevelService::GetLevelInfo(float progress, std::string levelName, std::string levelType) const {
    LevelInfo info;
    info.locationNumber = currentPack_ + 1;
    info.levelsPlayed = save_->LevelsPlayed;
    info.levelNumber = save_->CurrentLevel + 1;
    info.levelId = levelInPack_;
    info.loop = loop_;
    info.levelName = std::move(levelName);
    info.progress = progress;
    info.continues = continues_;
    info.levelType = std::move(levelType);
    return info;
}

LevelInfo LevelService::GetCurrentLevelInfo(float progress) const {
    if (!collection_) return GetLevelInfo(progress, "", "");
    ILevelPack& pack = collection_->GetPack(currentPack_);
    // The pack can hold fewer levels now than when the position was computed, so the index is
    // checked before the names are read.
    if (levelInPack_ >= pack.LevelsCount()) return GetLevelInfo(progress, "", "");
    return GetLevelInfo(progress, pack.GetLevelName(levelInPack_), pack.GetLevelType(levelInPack_));
}

void LevelService::LevelStarted() {
    // Counted before the info is built, so the announced levelsPlayed includes this start.
    SetLevelsPlayed(save_->LevelsPlayed + 1);
    const LevelInfo info = GetCurrentLevelInfo(0.0f);
    Fire<Signals::LevelStarted>(info);
    OnLevelStarted.Invoke(info);
}

void LevelService::LevelFinished(int32_t levelAttempt) {
    // Taken before the level number moves on, so the win is reported under the level just played:
    // with CurrentLevel 4 it says 5, and OnLevelIterated later says 6.
    const LevelInfo info = GetCurrentLevelInfo(1.0f);
    Fire<Signals::LevelCompleted>(info);
    Fire<Signals::LevelWin>(info.levelNumber, levelAttempt);
    OnLevelFinished.Invoke(info);
    SetCurrentLevel(save_->CurrentLevel + 1);
    // The position is recomputed only when the next level loads, so this still names the old pack.
    OnLevelIterated.Invoke(GetCurrentLevelInfo(1.0f));
}

void LevelService::LevelFailed(float progress) {
    const LevelInfo info = GetCurrentLevelInfo(progress);
    Fire<Signals::LevelFailed>(info);
    OnLevelFailed.Invoke(info);
}

void LevelService::LevelRestarted(float progress, const std::string& restartMethod) {
    const LevelInfo info = GetCurrentLevelInfo(progress);
    Fire<Signals::LevelRestarted>(info, restartMethod);
    OnLevelRestarted.Invoke(info, restartMethod);
}

void LevelService::LevelLeaved() {
    Fire<Signals::LevelLeaved>(GetCurrentLevelInfo(save_->SavedProgress), save_->SavedLevelTime);
}

void LevelService::SetLevel(int32_t level) {
    SetCurrentLevel(level);
    const LevelInfo info = GetCurrentLevelInfo(save_->SavedProgress);
    Fire<Signals::LevelSet>(info);
    OnLevelSet.Invoke(info);
}

void LevelService::Deserialize(std::shared_ptr<LevelSaveData> save, Engine::DateTime) {
    save_.Reset(std::move(save));
}

// Without a migration the record keeps its defaults. Otherwise progress is read from the older
// separate keys, whose exact spelling, with or without the prefix, decides whether a value is
// found.
std::shared_ptr<LevelSaveData> LevelService::PrepareInitialSave() {
    auto save = std::make_shared<LevelSaveData>();
    if (!MutationRequired()) return save;
    save->CurrentLevel = GetInt("G_CurrentLevel", 0);
    save->LevelsPlayed = GetInt("G_LevelsPlayed", 0);
    save->LastPack = GetInt("LastPack", -1);
    save->LastLevel = GetInt("LastLevel", 0);
    save->RestartLevel = GetBool("RestartLevel", false);
    save->SavedProgress = GetFloat("G_SavedProgress", 0.0f);
    save->SavedLevelTime = GetFloat("G_SavedLevelTime", 0.0f);
    save->SavedGameTime = GetFloat("G_SavedGameTime", 0.0f);
    save->IsNeedToSendEventOnStart = GetBool("G_IsNeedToSendEventOnStart", false);
    return save;
}

}  // namespace Bowfolk
