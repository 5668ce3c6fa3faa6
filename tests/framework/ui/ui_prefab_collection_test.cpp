#include "framework/ui/ui_prefab_collection.h"

#include <gtest/gtest.h>

namespace UIPrefabCollectionTest {

using Thornvale::UI::UIPrefabCollection;

TEST(UIPrefabCollection, TellsWhetherATemplateIsListedTwice) {
    EXPECT_TRUE(UIPrefabCollection::ScreensHasNoRepetitions({}));
    EXPECT_TRUE(UIPrefabCollection::ScreensHasNoRepetitions({"UI/Screens/A", "UI/Screens/B"}));
    EXPECT_FALSE(
        UIPrefabCollection::ScreensHasNoRepetitions({"UI/Screens/A", "UI/Screens/B", "UI/Screens/A"}));
    EXPECT_FALSE(UIPrefabCollection::NodesHasNoRepetitions({"UI/Nodes/Gold", "UI/Nodes/Gold"}));
}

// The shipped list, whose screens span the framework and the game, is checked with the whole
// program's registry in tests/game/program_registration_test.cpp.

}  // namespace UIPrefabCollectionTest
