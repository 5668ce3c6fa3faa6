/*
 * Checks how a level number is turned into one of the collection's templates. Of builds a
 * collection named T1 to Tn, so the returned name shows which entry was picked. Numbers past the
 * end wrap round, numbers below one fall back to the first level with a warning, and a collection
 * without templates gives no level.
 */
#include "slingshot/world/slingshot_level_area_collection.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"

namespace {

using SlingshotGame::SlingshotLevelAreaCollection;

SlingshotLevelAreaCollection Of(int count) {
    SlingshotLevelAreaCollection collection;
    for (int i = 1; i <= count; ++i) collection.Levels.push_back("T" + std::to_string(i));
    return collection;
}

// Past the last template the levels start again from the first.
TEST(SlingshotLevelAreaCollection, LevelNumbersLoopOverTheTemplates) {
    struct Case {
        int templates;
        int levelNumber;
        const char* expected;
    };
    // The results match the index (levelNumber - 1) % templates: with 3 templates, level 5 gives 4
    // % 3 = 1, which is T2, while level 3 gives index 2, the last entry, and does not wrap yet.
    const Case cases[] = {
        {1, 1, "T1"}, {1, 9, "T1"}, {3, 3, "T3"}, {3, 4, "T1"}, {3, 5, "T2"},
        {3, 7, "T1"}, {4, 4, "T4"}, {4, 5, "T1"}, {4, 7, "T3"},
    };
    for (const Case& c : cases) {
        const SlingshotLevelAreaCollection collection = Of(c.templates);
        const std::string* level = collection.GetLevel(c.levelNumber);
        ASSERT_NE(level, nullptr) << c.templates << " templates, level " << c.levelNumber;
        EXPECT_EQ(*level, c.expected) << c.templates << " templates, level " << c.levelNumber;
    }
}

// The remainder of a negative number would be negative: such a number is level 1.
TEST(SlingshotLevelAreaCollection, ALevelNumberBelowOneIsLevelOneAfterAWarning) {
    const SlingshotLevelAreaCollection collection = Of(3);
    // Zero belongs here too, because a number that counts from 1 is already negative once 1 is
    // taken off.
    for (int number : {0, -1, -5}) {
        Engine::LogCapture log;
        const std::string* level = collection.GetLevel(number);
        ASSERT_NE(level, nullptr) << number;
        EXPECT_EQ(*level, "T1") << number;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[SlingshotLevelAreaCollection] Level number " +
                                                                std::to_string(number) +
                                                                " is below 1; level 1 is used"));
    }
}

TEST(SlingshotLevelAreaCollection, AnEmptyCollectionHasNoLevel) {
    // Without templates there is no remainder to take, so the empty list needs answers of its own:
    // null from GetLevel and -1 from IndexOf.
    EXPECT_EQ(Of(0).GetLevel(1), nullptr);
    EXPECT_EQ(Of(0).IndexOf(1), -1);
}

}  // namespace
