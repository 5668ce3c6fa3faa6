/*
 * Checks the table that links layer numbers to names, and the masks built from it. Lookups that
 * fail give an empty name or -1, and a LayerMask holds one bit for each layer, from 0 to 31.
 */
#include "engine/math/layer_names.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/math/layer_mask.h"

using Engine::LayerMask;
using Engine::LayerNames;

namespace {

TEST(LayerNames, BuiltInNamesAndLookups) {
    const LayerNames names;
    const std::pair<int, const char*> builtIn[] = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    for (const auto& [layer, name] : builtIn) {
        EXPECT_EQ(names.LayerToName(layer), name);
        EXPECT_EQ(names.NameToLayer(name), layer);
    }
    // A layer without a name and a number out of range give the same empty answer.
    EXPECT_EQ(names.LayerToName(3), "");
    EXPECT_EQ(names.LayerToName(32), "");
    EXPECT_EQ(names.LayerToName(-1), "");
    EXPECT_EQ(names.NameToLayer("water"), -1);  // case matters
    // Unnamed layers read as "", yet looking up "" must not find one of them.
    EXPECT_EQ(names.NameToLayer(""), -1);
}

TEST(LayerNames, SettingsFillTheTableAndMasksFollow) {
    LayerNames names;
    EXPECT_TRUE(names.SetLayerName(8, "Ground"));
    EXPECT_TRUE(names.SetLayerName(31, "Enemy"));
    // "Missing" adds no bit and spoils none of the others. The shifts are unsigned because layer
    // 31 uses the sign bit of an int.
    EXPECT_EQ(LayerMask::GetMask(names, {"Ground", "Enemy", "Missing", "Default"}),
              static_cast<int>((1u << 8) | (1u << 31) | 1u));
    EXPECT_EQ(LayerMask::NameToLayer(names, "Ground"), 8);
    {
        Engine::LogCapture capture;
        EXPECT_FALSE(names.SetLayerName(40, "Nope"));
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "[LayerNames]"));
    }
    names.ResetToDefaults();
    EXPECT_EQ(names.NameToLayer("Ground"), -1);
}

TEST(LayerMask, BehavesAsItsInteger) {
    // 5 is binary 101, so layers 0 and 2 are in and layer 1 is not.
    LayerMask m = 5;
    EXPECT_EQ(m.value(), 5);
    EXPECT_TRUE(m.Contains(0));
    EXPECT_FALSE(m.Contains(1));
    EXPECT_TRUE(m.Contains(2));
    EXPECT_FALSE(m.Contains(32));
    // The mask turns into its integer for the operator, so 5 | 8 is 13.
    const int widened = m | (1 << 3);
    EXPECT_EQ(widened, 13);
    EXPECT_TRUE(LayerMask(static_cast<int>(1u << 31)).Contains(31));
}

}  // namespace
