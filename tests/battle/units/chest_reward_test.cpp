// What an opened booster chest pays: one charge of its ability, a full count staying full.
#include "battle/units/chest_reward.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "persistence/game_saves/game_save_components.h"

namespace {

using Kind = Thornvale::Bowfolk::AbilityType;

// Every charge the player owns stops at the int range, as the wallet's money does: the chest of a
// player who already holds the most charges there are pays nothing more instead of wrapping to a
// negative count.
TEST(ChestReward, ACountAtTheIntRangeStaysThereAndOthersRiseByOne) {
    constexpr int32_t kFull = std::numeric_limits<int32_t>::max();
    const struct {
        int32_t before;
        int32_t after;
    } counts[] = {{0, 1}, {41, 42}, {kFull - 1, kFull}, {kFull, kFull}};
    for (const Kind kind : {Kind::Bomb, Kind::DoublingArrows, Kind::Army, Kind::Pig, Kind::Meteor})
        for (const auto& c : counts) {
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << ", from " << c.before);
            auto economy = std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
            auto stages = std::make_shared<Thornvale::Bowfolk::Save::GameStagesSave>();
            economy->SetAbilityCount(kind, c.before);
            Bowfolk::ChestReward reward(economy, stages, nullptr, kind);
            EXPECT_TRUE(reward.Pay());
            EXPECT_EQ(economy->AbilityCount(kind), c.after);
            EXPECT_TRUE(stages->ChestDestroyed());
        }
}

}  // namespace
