#pragma once
#include <memory>
#include <vector>

#include "persistence/saves/saveable_component.h"
#include "slingshot/contracts/i_slingshot_game_statistics.h"
#include "slingshot/services/slingshot_game_statistics_save_data.h"

namespace Engine {
class DiContainer;
}

namespace SlingshotGame {

// Counts the mode's launches per level number and the free roulette spins used, and keeps both in
// the save. Never reset: the counts only grow, each held at the int32 maximum.
class SlingshotGameStatistics final
    : public Thornvale::Saves::SaveableComponent<SlingshotGameStatisticsSaveData>,
      public ISlingshotGameStatistics {
public:
    int TotalAttempts() const override;
    int GetAttempts(int levelNumber) const override;
    bool IsFirstAttempt(int levelNumber) const override { return GetAttempts(levelNumber) == 0; }
    void RegisterAttempt(int levelNumber) override;
    bool HasFreeRouletteAttempt(int freeAttempts) const override;
    bool TryConsumeFreeRouletteAttempt(int freeAttempts) override;

    // Rows sorted by level number, copies of the live ones.
    std::shared_ptr<SlingshotGameStatisticsSaveData> Serialize() override;
    // Rows of one level number are merged in one pass, in first-seen order; bad rows are dropped
    // with one warning for the lot.
    void Deserialize(std::shared_ptr<SlingshotGameStatisticsSaveData> save, Engine::DateTime) override;

private:
    std::vector<SlingshotLevelStatisticsData> levels_;
    int freeRouletteAttemptsUsed_ = 0;
};

// Binds the statistics and their save-data class into the application container.
void BindSlingshotGameStatistics(Engine::DiContainer& container);

}  // namespace SlingshotGame
