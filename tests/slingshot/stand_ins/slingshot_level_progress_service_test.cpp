/*
 * Registers a run of distances in one progress object and checks the best, the last, the update
 * event and the warnings after them.
 */
#include "slingshot/stand_ins/slingshot_level_progress_service.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/log/log.h"

namespace {

using SlingshotGame::SlingshotLevelProgressService;

// Each row registers one distance after the ones before it.
TEST(SlingshotLevelProgressService, ANewBestClearsTheLastDistanceAndAShorterOneKeepsIt) {
    struct Step {
        float distance;
        float best, last;
    };
    // Only a strictly greater distance is a new best: the second 40 ties with the best and is kept
    // as the last distance, while 55 beats it and sets the last to 0.
    const Step steps[] = {{40, 40, 0}, {25, 40, 25}, {40, 40, 40},
                          {55, 55, 0}, {-3, 55, 0},  {std::numeric_limits<float>::quiet_NaN(), 55, 0}};
    SlingshotLevelProgressService progress;
    int updates = 0;
    Engine::Connection heard = progress.DistanceUpdatedEvent().Subscribe([&] { ++updates; });
    Engine::LogCapture log;
    for (const Step& s : steps) {
        progress.RegisterDistance(s.distance);
        EXPECT_EQ(progress.BestDistance(), s.best) << s.distance;
        EXPECT_EQ(progress.LastDistance(), s.last) << s.distance;
    }
    // All six registrations notify, including the two that were warned about.
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u) << "the negative and the NaN distance";
    progress.Reset();
    EXPECT_EQ(progress.BestDistance(), 0);
    EXPECT_EQ(progress.LastDistance(), 0);
    // Reset notifies as well, so a listener sees the cleared values.
    EXPECT_EQ(updates, 7);
}

}  // namespace
