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

// The shipped list and its templates are checked with the whole program's components in
// tests/game/shipped_ui_templates_test.cpp: the battle screen carries a battle component.

}  // namespace UIPrefabCollectionTest
