#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/contracts/ilevel_progress.h"
#include "battle/level/level_collection.h"
#include "battle/level/level_save_data.h"
#include "engine/core/event.h"
#include "engine/di/signal_bus.h"
#include "framework/game/signal_payloads.h"
#include "persistence/game_saves/legacy_saveable_component.h"
#include "persistence/saves/shared_save_record.h"

namespace Bowfolk {

// Where the current level stands: pack (not wrapped), global id, index in the pack and loop.
struct LevelSequenceInfo {
    int32_t pack = 0;
    int32_t id = 0;
    int32_t levelInPack = 0;
    int32_t totalLevelsInPack = 0;
    int32_t loop = 1;
    int32_t levelsPlayed = 0;
};

// The player's progress through the levels: one global level number that only grows, mapped onto
// a pack, the level in it and the loop over all packs; saved as "Level" and announced as signals
// and events on every start, win, loss, restart and change.
class LevelService final : public Thornvale::Bowfolk::Save::LegacySaveableComponent<LevelSaveData>,
                           public Thornvale::Bowfolk::ILevelProgress {
public:
    void Inject(Engine::Injector& injector);
    // Outside a container.
    void UseSignalBus(std::shared_ptr<Engine::SignalBus> bus) { signalBus_ = std::move(bus); }

    // Takes the collection, checks that it can number levels at all, and computes the position.
    void Setup(std::shared_ptr<ILevelCollection> collection);
    // Recomputes pack, level in pack and loop from CurrentLevel.
    void LevelInPack();

    LevelSequenceInfo CurrentSequenceInfo() const;
    // The pack of the current level, as the balance formulas read it.
    int32_t CurrentPack() const override { return currentPack_; }
    LevelInfo GetLevelInfo(float progress, std::string levelName, std::string levelType) const;
    LevelInfo GetCurrentLevelInfo(float progress) const;

    void LevelStarted();
    void LevelFinished(int32_t levelAttempt);
    void LevelFailed(float progress);
    void LevelRestarted(float progress, const std::string& restartMethod);
    void LevelLeaved();
    void SetLevel(int32_t level);
    void LevelContinue() { ++continues_; }

    int32_t CurrentLevel() const { return save_->CurrentLevel; }
    int32_t LevelsPlayed() const { return save_->LevelsPlayed; }
    int32_t LastPack() const { return save_->LastPack; }
    int32_t LastLevel() const { return save_->LastLevel; }
    bool RestartLevel() const { return save_->RestartLevel; }
    float SavedProgress() const { return save_->SavedProgress; }
    float SavedLevelTime() const { return save_->SavedLevelTime; }
    float SavedGameTime() const { return save_->SavedGameTime; }
    bool IsNeedToSendEventOnStart() const { return save_->IsNeedToSendEventOnStart; }
    // Each stores and asks for a save, also when the value is unchanged.
    void SetCurrentLevel(int32_t value) { Store(save_.Edit().CurrentLevel, value); }
    void SetLevelsPlayed(int32_t value) { Store(save_.Edit().LevelsPlayed, value); }
    void SetLastPack(int32_t value) { Store(save_.Edit().LastPack, value); }
    void SetLastLevel(int32_t value) { Store(save_.Edit().LastLevel, value); }
    void SetRestartLevel(bool value) { Store(save_.Edit().RestartLevel, value); }
    void SetSavedProgress(float value) { Store(save_.Edit().SavedProgress, value); }
    void SetSavedLevelTime(float value) { Store(save_.Edit().SavedLevelTime, value); }
    void SetSavedGameTime(float value) { Store(save_.Edit().SavedGameTime, value); }
    void SetIsNeedToSendEventOnStart(bool value) { Store(save_.Edit().IsNeedToSendEventOnStart, value); }

    // Events for the services that follow the level number.
    Engine::Event<const LevelInfo&> OnLevelStarted, OnLevelFinished, OnLevelFailed, OnLevelSet,
        OnLevelIterated;
    Engine::Event<const LevelInfo&, const std::string&> OnLevelRestarted;

    // The record itself, shared with the document: the next change copies it first.
    std::shared_ptr<LevelSaveData> Serialize() override { return save_.Snapshot(); }
    void Deserialize(std::shared_ptr<LevelSaveData> save, Engine::DateTime lastSaveTime) override;

protected:
    std::shared_ptr<LevelSaveData> PrepareInitialSave() override;

private:
    template <typename V>
    void Store(V& field, V value) {
        field = value;
        ScheduleSave();
    }
    template <typename TSignal, typename... Args>
    void Fire(Args&&... args) {
        if (signalBus_) signalBus_->TryFire(TSignal(std::forward<Args>(args)...));
    }
    bool ValidateCollection();

    Thornvale::Saves::SharedSaveRecord<LevelSaveData> save_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<ILevelCollection> collection_;  // set only when it can number levels
    int32_t currentPack_ = 0;
    int32_t levelInPack_ = 0;
    int32_t loop_ = 1;
    int32_t continues_ = 0;
};

}  // namespace Bowfolk
