#pragma once
#include <string_view>

#include "slingshot/world/level_saveable.h"

namespace SlingshotGame {

// A prize's saved state: whether it has been collected in its level.
class SlingshotLevelPrizeState final : public ILevelSaveableState {
public:
    static constexpr std::string_view kTypeName = "SlingshotLevelPrizeState";
    // The tag the save writes and reads it under.
    static constexpr std::string_view kSaveTypeTag = "SlingshotGame.Gameplay.Prizes.SlingshotLevelPrizeState, Bowfolk";

    bool Collected = false;

    std::string_view TypeName() const override { return kTypeName; }
    void Visit(Engine::FieldVisitor& v) override { v.Field("Collected", Collected); }
};

}  // namespace SlingshotGame
