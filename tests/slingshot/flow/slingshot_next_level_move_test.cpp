// The move to the next level forgets the completed level's object states: a prize collected on
// it is there again when that level number is built next, and the completed level's objects that
// still stand until the next area replaces them save nothing.
#include "slingshot/flow/slingshot_next_level_move.h"

#include <gtest/gtest.h>

#include "tests/slingshot/world/level_world_rig.h"

namespace {

using namespace SlingshotGame;
using SlingshotTestSupport::PrizeObject;

TEST(SlingshotNextLevelMove, ACollectedPrizeIsForgottenAfterTheMoveToTheNextLevel) {
    SlingshotTestSupport::LevelWorldRig world;
    SlingshotNextLevelMove move;
    move.Use({world.levels, nullptr, nullptr, nullptr, nullptr, world.saver});
    const std::string prizes = PrizeObject("Coin", "c", "SlingshotCoin", 1);

    LevelSaveableRegistry* level = world.Build(prizes);
    world.bus.Fire<SlingshotLevelStarted>();
    world.Prize(*level, "Coin")->Collect();
    world.SettleFailedAttempt();
    ASSERT_TRUE(world.Prize(*world.Build(prizes), "Coin")->Collected()) << "kept while on the level";

    move.MoveToNextLevel();
    EXPECT_EQ(world.levels->CurrentLevelNumber(), 2);
    EXPECT_EQ(world.saver->Serialize()->Levels->size(), 0u)
        << "the completed level's standing objects are not saved again";

    world.levels->level = 1;
    EXPECT_FALSE(world.Prize(*world.Build(prizes), "Coin")->Collected()) << "the level number starts fresh";
}

}  // namespace
