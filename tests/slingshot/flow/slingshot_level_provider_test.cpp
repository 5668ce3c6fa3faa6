/*
 * Checks that the level provider begins at 1, announces a move and carries its number through a
 * save record.
 */
#include "slingshot/flow/slingshot_level_provider.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using SlingshotGame::SlingshotLevelProvider;
using SlingshotGame::SlingshotLevelSave;

TEST(SlingshotLevelProvider, StartsAtLevelOneMovesOnAndReadsItsSavedLevelBack) {
    SlingshotLevelProvider levels;
    levels.PrepareInitial();
    EXPECT_EQ(levels.CurrentLevelNumber(), 1) << "a fresh save";
    int updates = 0;
    // Subscribed after PrepareInitial, so the count covers the move alone.
    Engine::Connection heard = levels.UpdatedEvent().Subscribe([&] { ++updates; });
    levels.MoveToNext();
    EXPECT_EQ(levels.CurrentLevelNumber(), 2);
    EXPECT_EQ(updates, 1);
    const std::shared_ptr<SlingshotLevelSave> saved = levels.Serialize();
    EXPECT_EQ(saved->Level, 2);

    SlingshotLevelProvider next;
    next.Deserialize(saved, {});
    EXPECT_EQ(next.CurrentLevelNumber(), 2);
    // This provider already stands at 2, so reading 1 afterwards shows that an empty record
    // replaces the old number.
    next.Deserialize(std::make_shared<SlingshotLevelSave>(), {});
    EXPECT_EQ(next.CurrentLevelNumber(), 1) << "a record without the key starts at level 1";
}

}  // namespace
