#include "battle/sides/ai_controller.h"

#include <gtest/gtest.h>

#include <limits>

#include "battle/level/level_content.h"
#include "battle/sides/castle.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "tests/battle/level/level_fixture.h"

namespace {

using BattleTestSupport::LevelWorld;

TEST(AIController, TheFirstLevelFightsTheTutorialCastleAndLaterOnesTheirPacksEntry) {
    const struct {
        int level;
        const char* castle;
    } cases[] = {{0, "Tutorial"}, {1, "P0_Enemy1"}, {4, "P1_Enemy1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelWorld w;
        w.OpenBattle(c.level);
        ASSERT_TRUE(w.RunUntilReady());
        EXPECT_EQ(w.ai->CurrentCastleId(), c.castle);
        ASSERT_NE(w.ai->Content(), nullptr);
        EXPECT_EQ(w.ai->Content()->transform().parent(), &w.ai->transform());
        EXPECT_EQ(w.ai->SideTeam(), 1);
        EXPECT_TRUE(w.ai->HasEnemyCastle());
        // The camera frames the enemy's castle from its castle point.
        const Engine::Vector3 castle = w.ai->Content()->Castle()->transform().position();
        EXPECT_EQ(w.ai->GetActiveFeaturesViewCenterPoint(), castle + Engine::Vector3(0.0f, 10.0f, 0.0f));
        EXPECT_EQ(w.ai->GetActiveFeaturesViewBounds().size(), Engine::Vector3(4.0f, 6.0f, 4.0f));
    }
}

TEST(AIController, AnEnemyCastleThatDoesNotLoadLeavesTheSideWithoutOneAndTheLevelGoesOn) {
    LevelWorld w(2, 3, {"P0_Enemy1"});
    Engine::LogCapture log;
    w.OpenBattle(1);
    ASSERT_TRUE(w.RunUntilReady());
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error,
                     "[AIController] The enemy castle 'P0_Enemy1' of pack 0, level 1 did not load; the "
                     "enemy side has no castle"));
    EXPECT_EQ(w.ai->Content(), nullptr);
    EXPECT_FALSE(w.ai->HasEnemyCastle());
    EXPECT_EQ(w.ai->GetActiveFeaturesViewCenterPoint(), Engine::Vector3::zero());
    EXPECT_EQ(w.ai->GetProgress(), 0.0f);
}

}  // namespace

namespace {

// The enemy stands further off as levels advance: the middle of its range at level 10, the far
// end from level 20 on; always on a piece overlapping centre ± enemyCastleRandX (75 .. 115, 10).
TEST(AIController, TheEnemyCastleMovesFromItsRangesNearEndToItsFarEndOverTwentyLevels) {
    const struct {
        int level;
        float centre;
    } cases[] = {{1, 77.0f}, {10, 95.0f}, {20, 115.0f}, {29, 115.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelWorld w(3, 10);
        w.OpenBattle(c.level);
        ASSERT_TRUE(w.RunUntilReady());
        ASSERT_NE(w.ai->Content(), nullptr);
        ASSERT_NE(w.ai->currentSegment(), nullptr);
        const float x = w.ai->Content()->transform().position().x;
        // A piece overlapping the range has its middle at most half a piece (6) beyond it.
        EXPECT_GE(x, c.centre - 10.0f - 6.0f);
        EXPECT_LE(x, c.centre + 10.0f + 6.0f);
        EXPECT_EQ(x, w.ai->currentSegment()->transform().position().x);
    }
}

}  // namespace

namespace {

// The share of the enemy's health gone: never NaN or outside 0 .. 1, even with no health at all.
TEST(AIController, ProgressIsTheShareOfHealthGoneAndZeroWithoutHealthToTake) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float health, maxHealth, progress;
    } cases[] = {{100.0f, 100.0f, 0.0f}, {25.0f, 100.0f, 0.75f}, {0.0f, 100.0f, 1.0f}, {-20.0f, 100.0f, 1.0f},
                 {150.0f, 100.0f, 0.0f}, {0.0f, 0.0f, 0.0f},     {5.0f, 0.0f, 0.0f},   {5.0f, -3.0f, 0.0f},
                 {nan, 100.0f, 0.0f},    {50.0f, nan, 0.0f},     {50.0f, inf, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " of " << c.maxHealth);
        EXPECT_EQ(Bowfolk::AIController::ProgressOf(c.health, c.maxHealth), c.progress);
    }
}

}  // namespace
