#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "persistence/saves/saveable.h"

namespace SlingshotGame {

// One level's launch count as the save keeps it.
struct SlingshotLevelStatisticsData {
    int32_t LevelNumber = 0;
    int32_t Attempts = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("LevelNumber", LevelNumber);
        v.Field("Attempts", Attempts);
    }
};

// The statistics' record of the save document; a fresh save has no rows and no spin used.
class SlingshotGameStatisticsSaveData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "SlingshotGameStatistics";
    std::vector<SlingshotLevelStatisticsData> Levels;
    int32_t FreeRouletteAttemptsUsed = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Levels", Levels);
        v.Field("FreeRouletteAttemptsUsed", FreeRouletteAttemptsUsed);
    }
};

}  // namespace SlingshotGame
