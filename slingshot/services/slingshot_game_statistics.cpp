/*
 * Keeps one row per level number in a vector and finds it by linear search, so a level number must
 * not appear twice. RegisterAttempt and Deserialize are the places that add rows, and both look
 * for an existing row first. Counting a launch or a spin also asks for a save; loading does not.
 */
#include "slingshot/services/slingshot_game_statistics.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/check.h"
#include "engine/log/log.h"
#include "persistence/saves/save_type_catalogue.h"

namespace SlingshotGame {

namespace {

constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();

// a + b for counts that are never negative, held at the int32 maximum.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::min<int64_t>(int64_t{a} + int64_t{b}, kMaxCount));
}

}  // namespace

int SlingshotGameStatistics::TotalAttempts() const {
    int64_t total = 0;
    // Held at the maximum after each row: two levels of 2,000,000,000 launches give 2,147,483,647,
    // not a wrapped negative number.
    for (const SlingshotLevelStatisticsData& level : levels_)
        total = std::min(total + level.Attempts, kMaxCount);
    return static_cast<int>(total);
}

int SlingshotGameStatistics::GetAttempts(int levelNumber) const {
    if (levelNumber < 1) return 0;
    for (const SlingshotLevelStatisticsData& level : levels_)
        if (level.LevelNumber == levelNumber) return level.Attempts;
    return 0;
}

void SlingshotGameStatistics::RegisterAttempt(int levelNumber) {
    ENGINE_CHECK(levelNumber >= 1);
    auto it = std::find_if(levels_.begin(), levels_.end(),
                           [levelNumber](const auto& level) { return level.LevelNumber == levelNumber; });
    // Growing the vector can move its rows, so the iterator is taken anew from insert; the old one
    // must not be used afterwards.
    if (it == levels_.end()) it = levels_.insert(levels_.end(), {levelNumber, 0});
    it->Attempts = SaturatingAdd(it->Attempts, 1);
    ScheduleSave();
}

bool SlingshotGameStatistics::HasFreeRouletteAttempt(int freeAttempts) const {
    // A negative allowance counts as 0. With an allowance of 3 and 2 spins used one is left; at 3
    // used there is none.
    return freeRouletteAttemptsUsed_ < std::max(0, freeAttempts);
}

bool SlingshotGameStatistics::TryConsumeFreeRouletteAttempt(int freeAttempts) {
    if (!HasFreeRouletteAttempt(freeAttempts)) return false;
    // Cannot overflow: the check above proved the count is below freeAttempts, itself an int.
    ++freeRouletteAttemptsUsed_;
    ScheduleSave();
    return true;
}

std::shared_ptr<SlingshotGameStatisticsSaveData> SlingshotGameStatistics::Serialize() {
    auto save = std::make_shared<SlingshotGameStatisticsSaveData>();
    save->Levels = levels_;
    // Only the copy is sorted; the live rows keep the order in which they were added.
    std::stable_sort(save->Levels.begin(), save->Levels.end(),
                     [](const auto& a, const auto& b) { return a.LevelNumber < b.LevelNumber; });
    save->FreeRouletteAttemptsUsed = freeRouletteAttemptsUsed_;
    return save;
}

void SlingshotGameStatistics::Deserialize(std::shared_ptr<SlingshotGameStatisticsSaveData> save,
                                          Engine::DateTime) {
    levels_.clear();
    // A null save leaves the counts empty, as a fresh one would, instead of keeping those from
    // before the load.
    freeRouletteAttemptsUsed_ = save ? std::max(0, save->FreeRouletteAttemptsUsed) : 0;
    if (!save) return;
    // Level number to its row: a save with very many rows still loads in one pass.
    std::unordered_map<int32_t, size_t> rowOf;
    rowOf.reserve(save->Levels.size());
    size_t skipped = 0;
    for (const SlingshotLevelStatisticsData& row : save->Levels) {
        if (row.LevelNumber < 1 || row.Attempts < 0) {
            ++skipped;
            // A negative count adds nothing, but its level still exists.
            if (row.LevelNumber < 1) continue;
        }
        // Maps a new level number to the index its row is about to get. An index stays right when
        // push_back moves the rows, where a pointer would not.
        auto [at, added] = rowOf.try_emplace(row.LevelNumber, levels_.size());
        if (added) levels_.push_back({row.LevelNumber, 0});
        SlingshotLevelStatisticsData& level = levels_[at->second];
        // Rows of 3, -2 and 5 launches for one level add up to 8, with one row counted as skipped.
        level.Attempts = SaturatingAdd(level.Attempts, std::max(0, row.Attempts));
    }
    if (skipped > 0)
        Engine::Log::Warning(
            "[SlingshotGameStatistics] {} saved rows had a level below 1 or a negative count; they "
            "are skipped",
            skipped);
}

void BindSlingshotGameStatistics(Engine::DiContainer& container) {
    container.Bind<Thornvale::Saves::SaveTypeList>().FromInstance(
        Thornvale::Saves::SaveTypeList::Of<SlingshotGameStatisticsSaveData>());
    container
        .Bind<SlingshotGameStatistics, Engine::IInitializable, Thornvale::Saves::ISaveable,
              Thornvale::Saves::ISaveableOf<SlingshotGameStatisticsSaveData>, ISlingshotGameStatistics>()
        .To<SlingshotGameStatistics>()
        .AsSingle();
}

}  // namespace SlingshotGame
