#pragma once
#include <cstdint>
#include <string_view>

#include "persistence/configs/config.h"
#include "persistence/game_configs/slingshot_level_complete_rewards.h"

namespace SlingshotGame {

// The mode's remotely tunable values: the tickets a main-game win pays, the win screen's
// rewarded tickets and what completing each level of the mode pays.
class SlingshotGameConfig final : public Thornvale::Configs::TypedConfig<SlingshotGameConfig> {
public:
    static constexpr std::string_view kTypeName = "SlingshotGameConfig";

    int32_t TicketsPerWin = 1;
    int32_t RewardedTicketsPerWin = 5;
    SlingshotLevelCompleteRewardsSetup LevelCompleteRewards;

    void Visit(Engine::FieldVisitor& v) override {
        v.Field("TicketsPerWin", TicketsPerWin);
        v.Field("RewardedTicketsPerWin", RewardedTicketsPerWin);
        v.Field("LevelCompleteRewards", LevelCompleteRewards);
    }
};

}  // namespace SlingshotGame
