/*
 * Checks the playtime clock, its periodic save request, the purchase count and the handling of
 * stored values. Time counts only after InitializationCompleted has been fired and while the
 * application has the focus. The rig's second argument is the frame length in seconds, so Step(n)
 * advances n times that, and the half-second and five-second frames add up exactly as floats.
 */
#include "persistence/game_saves/player_profiler.h"

#include <gtest/gtest.h>

#include "tests/persistence/game_saves/game_saves_test_support.h"

namespace {

using Bowfolk::PlayerProfiler::PlayerProfiler;
using Bowfolk::PlayerProfiler::PlayerProfilerSaveData;
using GameSaveTests::GameSavesRig;

TEST(PlayerProfiler, CountsNothingBeforeStartUpHasFinished) {
    GameSavesRig rig({}, 0.5);
    auto profiler = rig.Get<PlayerProfiler>();
    // These 20 frames would make 10 seconds, but start-up has not finished.
    rig.world->Step(20);
    EXPECT_EQ(profiler->Playtime(), 0.0f);
    EXPECT_TRUE(profiler->IsFirstLaunch());
    rig.signalBus().Fire<Bowfolk::InitializationCompleted>();
    // Two frames of 0.5 give 1.0, and any counted playtime ends the first launch.
    rig.world->Step(2);
    EXPECT_EQ(profiler->Playtime(), 1.0f);
    EXPECT_FALSE(profiler->IsFirstLaunch());
}

TEST(PlayerProfiler, AsksForASaveEveryThreeHundredFocusedSeconds) {
    GameSavesRig rig({}, 0.5);
    auto profiler = rig.Get<PlayerProfiler>();
    rig.signalBus().Fire<Bowfolk::InitializationCompleted>();
    // 599 frames of 0.5 make 299.5 seconds, one frame short of the request.
    rig.world->Step(599);
    EXPECT_EQ(profiler->Playtime(), 299.5f);
    EXPECT_EQ(rig.scheduler->requests, 0);
    rig.world->Step(1);
    EXPECT_EQ(rig.scheduler->requests, 1);
    // The count starts again from the frame that reached 300.
    rig.world->Step(599);
    EXPECT_EQ(rig.scheduler->requests, 1);
    // Frame 1200 completes the second 300 seconds, so requests come at 300 and 600.
    rig.world->Step(1);
    EXPECT_EQ(rig.scheduler->requests, 2);
    EXPECT_EQ(profiler->Playtime(), 600.0f);
}

TEST(PlayerProfiler, LosingTheFocusStopsTheCountAndRegainingItResumes) {
    GameSavesRig rig({}, 0.5);
    auto profiler = rig.Get<PlayerProfiler>();
    rig.signalBus().Fire<Bowfolk::InitializationCompleted>();
    rig.world->Step(4);
    EXPECT_EQ(profiler->Playtime(), 2.0f);
    rig.applicationEvents->SetFocus(false);
    // The 50 seconds without focus are dropped, not added later: 2.0 grows only by the two frames
    // after the focus returns.
    rig.world->Step(100);
    EXPECT_EQ(profiler->Playtime(), 2.0f);
    rig.applicationEvents->SetFocus(true);
    rig.world->Step(2);
    EXPECT_EQ(profiler->Playtime(), 3.0f);
}

TEST(PlayerProfiler, StartedWithoutTheFocusCountsNothingUntilTheFocusArrives) {
    GameSavesRig rig({}, 0.5, nullptr, /*focused=*/false);
    auto profiler = rig.Get<PlayerProfiler>();
    rig.signalBus().Fire<Bowfolk::InitializationCompleted>();
    rig.world->Step(10);
    EXPECT_EQ(profiler->Playtime(), 0.0f);
    EXPECT_TRUE(profiler->IsFirstLaunch());
    // Start-up is already complete, so gaining the focus is enough to start the clock.
    rig.applicationEvents->SetFocus(true);
    rig.world->Step(2);
    EXPECT_EQ(profiler->Playtime(), 1.0f);
}

TEST(PlayerProfiler, ALongStallCountsWhole) {
    GameSavesRig rig({}, 5.0);
    auto profiler = rig.Get<PlayerProfiler>();
    rig.signalBus().Fire<Bowfolk::InitializationCompleted>();
    // One frame of five seconds is added in full, with no cap on its length.
    rig.world->Step(1);
    EXPECT_EQ(profiler->Playtime(), 5.0f);
}

TEST(PlayerProfiler, CountsPurchasesAndTakesTheStoredValuesBack) {
    GameSavesRig rig;
    auto profiler = rig.Get<PlayerProfiler>();
    // Purchases count even though start-up was never reported finished, and each one asks for a
    // save at once.
    rig.signalBus().Fire<Bowfolk::PlayerProfiler::PurchaseSucceeded>();
    rig.signalBus().Fire<Bowfolk::PlayerProfiler::PurchaseSucceeded>();
    EXPECT_EQ(profiler->PurchasesCount(), 2);
    EXPECT_EQ(rig.scheduler->requests, 2);

    auto stored = std::make_shared<PlayerProfilerSaveData>();
    // A stored playtime above zero is enough to make this a later launch.
    stored->Playtime = 0.5f;
    stored->PurchasesCount = 7;
    profiler->Deserialize(stored, {});
    EXPECT_FALSE(profiler->IsFirstLaunch());
    const auto handed = profiler->Serialize();
    EXPECT_EQ(handed->PurchasesCount, 7);
    EXPECT_EQ(handed->Playtime, 0.5f);
    EXPECT_EQ(profiler->Serialize(), handed) << "unchanged: the same record again, no copy";
    // The profiler must copy its record before counting, since the handed one is still held here.
    rig.signalBus().Fire<Bowfolk::PlayerProfiler::PurchaseSucceeded>();
    EXPECT_EQ(handed->PurchasesCount, 7) << "the handed record never changes";
    EXPECT_EQ(profiler->Serialize()->PurchasesCount, 8);
    EXPECT_EQ(stored->PurchasesCount, 7) << "nor does the loaded one";
}

}  // namespace
