// The enemy army's distance label: where it sits on the screen's edge, and that it never shows
// while the game has it hidden or for an army without units.
#include "screens/battle/ui_distance_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "tests/screens/battle/hud_test_world.h"

namespace {

TEST(UIDistancePanel, TheLabelFollowsTheCameraHeightWithinAHundredOfTheEdges) {
    const struct {
        float cameraY;
        int screenHeight;
        float reference, y;
    } cases[] = {{0, 1920, 100, 0},     {5, 1920, 100, -96},     {-5, 1920, 100, 96}, {50, 1920, 100, -860},
                 {-50, 1920, 100, 860}, {1, 1921, 100, -19.21f}, {3, 1000, 0, -30},   {100, 150, 100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cameraY) + " on " + std::to_string(c.screenHeight));
        EXPECT_FLOAT_EQ(Bowfolk::UIDistancePanel::LabelY(c.cameraY, c.screenHeight, c.reference), c.y);
    }
}

const std::string kPanel =
    R"({"name": "Distance", "components": [)" + HudTest::Rect(1, 0.5f, 0, 0, 200, 100) +
    R"(, {"type": "UIDistancePanel", "fields": {"panel": "Label", "panelGroup": "Label",
                               "distanceTMP": "Label/Text", "button": "Label"}}],
    "children": [{"name": "Label", "active": false, "components": [)" +
    HudTest::Rect(1, 0.5f, 0, 0, 200, 100) + R"(, {"type": "Image"}, {"type": "Button"},
        {"type": "CanvasGroup"}],
      "children": [{"name": "Text", "components": [)" +
    HudTest::Rect(0.5f, 0.5f, 0, 0, 200, 100) + R"(, {"type": "Text"}]}]}]})";

// Without an army the panel is never set up, and being let show by the game changes nothing; the
// peek button's taps follow SetPeekEnabled and raise OnClicked.
TEST(UIDistancePanel, WithoutAnArmyItNeverShowsAndItsButtonPeeksWhenEnabled) {
    HudTest::HudWorld w;
    Engine::GameObject* root = w.Build(kPanel);
    auto* panel = root->GetComponent<Bowfolk::UIDistancePanel>();
    ASSERT_NE(panel, nullptr);
    panel->Setup(nullptr);
    panel->SetActiveByGame(true);
    w.Run(1.0f);
    EXPECT_FALSE(panel->isSetup());
    EXPECT_FALSE(panel->panelVisible());
    EXPECT_FALSE(panel->panel()->gameObject().activeSelf());
    int clicks = 0;
    Engine::Connection clicked = panel->OnClicked().Subscribe([&] { ++clicks; });
    panel->SetPeekEnabled(false);
    EXPECT_FALSE(panel->button()->interactable());
    panel->SetPeekEnabled(true);
    EXPECT_TRUE(panel->button()->interactable());
    panel->button()->onClick().Invoke();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
