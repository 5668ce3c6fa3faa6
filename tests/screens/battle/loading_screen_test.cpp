// The loading view's bar fills evenly and ends at exactly 1.
#include "screens/battle/loading_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/slider.h"
#include "tests/screens/battle/hud_test_world.h"

namespace {

TEST(LoadingScreen, TheBarIsTheElapsedShareOfTheDurationClamped) {
    const struct {
        float elapsed, duration, value;
    } cases[] = {{0, 3, 0}, {1.5f, 3, 0.5f}, {3, 3, 1}, {4, 3, 1}, {-1, 3, 0}, {1, 0, 1}, {1, -2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.elapsed) + " of " + std::to_string(c.duration));
        EXPECT_FLOAT_EQ(Bowfolk::LoadingScreen::Progress(c.elapsed, c.duration), c.value);
    }
}

// A duration that is no whole number of frames still ends at 1, not just below it.
TEST(LoadingScreen, TheBarReachesExactlyOneAtTheEnd) {
    HudTest::HudWorld w;
    Engine::GameObject* root =
        w.Build(R"({"name": "Loading", "components": [)" + HudTest::Rect(0.5f, 0.5f, 0, 0, 600, 40) +
                R"(, {"type": "Slider"},
        {"type": "LoadingScreen", "fields": {"slider": "", "duration": 0.71}}]})");
    ASSERT_NE(root, nullptr);
    auto* slider = root->GetComponent<Engine::Slider>();
    ASSERT_NE(slider, nullptr);
    w.world.Step(20);
    EXPECT_GT(slider->value(), 0.3f);
    EXPECT_LT(slider->value(), 0.6f);
    w.Run(1.0f);
    EXPECT_EQ(slider->value(), 1.0f);
}

}  // namespace
