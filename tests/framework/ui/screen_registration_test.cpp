#include "framework/ui/screen_registration.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "tests/framework/ui/screen_test_world.h"

namespace ScreenRegistrationTest {

using Thornvale::UI::UIScreen;

// The shipped screens are laid out as the window will draw them: on a phone screen and on a
// wide desktop one, every button lies inside the screen and is the first thing a tap there hits.
TEST(ShippedScreens, EveryButtonIsOnScreenAndTakesTheTapsAimedAtIt) {
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        ScreenTest::ScreenWorld w;
        w.world.GetOrCreateSystem<Engine::Input>().SetScreenSize(width, height);
        Thornvale::UI::UIController& c = w.Open();
        for (const char* key : {"UIMenuScreen", "UIExitScreen", "Popup_NoInternet", "Popup_NetworkProblem"}) {
            Engine::Task<UIScreen*> opened = c.AddScreenAsync<UIScreen>(key);
            ASSERT_TRUE(w.Await(opened)) << key;
            ASSERT_TRUE(opened.IsCompletedSuccessfully()) << key;
            UIScreen* screen = opened.Result();
            screen->Show();
            w.world.Step(90);  // every show animation has played
            int buttons = 0;
            for (Engine::Button* button : screen->gameObject().GetComponentsInChildren<Engine::Button>()) {
                ++buttons;
                const std::string path = button->transform().GetPath();
                const auto centre = w.driver.ScreenCenter(path);
                ASSERT_TRUE(centre) << path;
                EXPECT_TRUE(centre->x > 0 && centre->x < width && centre->y > 0 && centre->y < height)
                    << path << " at " << centre->x << "," << centre->y << " on " << width << "x" << height;
                EXPECT_EQ(w.driver.HitAt(*centre), &button->gameObject()) << path;
            }
            EXPECT_GT(buttons, 0) << key;
            screen->Close(true);
            w.world.Step(1);
        }
    }
}

}  // namespace ScreenRegistrationTest
