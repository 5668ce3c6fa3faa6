/*
 * Drives visibility parameters through a whole debug panel world and reads the outcome off a
 * canvas group's alpha, 0 for false and 1 for true. Values go in through controllers resolved from
 * the container. The tools are placed, destroyed and placed again, which shows that the value
 * belongs to the controller and outlives each view.
 */
#include "services/consent_social_profile/debug/debug_view_parameter.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "services/consent_social_profile/debug/debug_console.h"
#include "tests/services/consent_social_profile/debug/debug_panel_world.h"

namespace {

using namespace DebugPanelTesting;

float PopUpAlpha(DebugPanelWorld& d) {
    return d.ui.Find("DebugTools/ConsolePopUp")->GetComponent<Engine::CanvasGroup>()->alpha();
}

// A value set before its view exists waits for it; each new copy of the view gets it again; a
// view that registers before any value gets the type's zero.
TEST(DebugViewParameter, TheControllersValueReachesEveryViewThatRegistersWhicheverComesFirst) {
    DebugPanelWorld d;
    auto controller = d.container.Resolve<DebugConsolePopUpVisibilityController>();
    auto generic = d.container.Resolve<DebugViewParameterController<DebugConsolePopUp, bool>>();
    EXPECT_EQ(controller.get(), generic.get()) << "one controller under both types";

    Engine::GameObject* tools = d.PlaceTools();
    EXPECT_FLOAT_EQ(PopUpAlpha(d), 0.0f) << "no value yet: false";
    controller->SetValue(true);
    EXPECT_FLOAT_EQ(PopUpAlpha(d), 1.0f);

    d.world.Destroy(tools);
    d.world.Step(1);
    // No view exists at this point, so both calls change only what the controller holds.
    controller->SetValue(false);
    controller->SetValue(true);
    d.PlaceTools();
    EXPECT_FLOAT_EQ(PopUpAlpha(d), 1.0f) << "the new copy takes the value held meanwhile";
    controller->SetValue(false);
    EXPECT_FLOAT_EQ(PopUpAlpha(d), 0.0f);
}

TEST(DebugViewParameter, AnInvisibleDebugButtonStillOpensThePanel) {
    DebugPanelWorld d;
    d.PlaceTools();
    d.container.Resolve<DebugButtonVisibilityController>()->SetValue(false);
    EXPECT_FLOAT_EQ(d.ui.Find("DebugTools/DebugButton")->GetComponent<Engine::CanvasGroup>()->alpha(), 0.0f);
    // Only the alpha went to 0: the button object is still there, and opening must still yield a
    // panel.
    EXPECT_NE(d.Open(), nullptr);
}

}  // namespace
