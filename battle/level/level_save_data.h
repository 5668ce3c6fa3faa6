#pragma once
#include <cstdint>
#include <string_view>

#include "persistence/saves/save_component.h"

namespace Bowfolk {

// The saved level progress: the global level number and what the analytics of a left level need.
class LevelSaveData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Level";

    int32_t CurrentLevel = 0;
    int32_t LevelsPlayed = 0;
    int32_t LastPack = -1;
    int32_t LastLevel = 0;
    bool RestartLevel = false;
    float SavedProgress = 0.0f;
    float SavedLevelTime = 0.0f;
    float SavedGameTime = 0.0f;
    bool IsNeedToSendEventOnStart = false;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("CurrentLevel", CurrentLevel);
        v.Field("LevelsPlayed", LevelsPlayed);
        v.Field("LastPack", LastPack);
        v.Field("LastLevel", LastLevel);
        v.Field("RestartLevel", RestartLevel);
        v.Field("SavedProgress", SavedProgress);
        v.Field("SavedLevelTime", SavedLevelTime);
        v.Field("SavedGameTime", SavedGameTime);
        v.Field("IsNeedToSendEventOnStart", IsNeedToSendEventOnStart);
    }
};

}  // namespace Bowfolk
