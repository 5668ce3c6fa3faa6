/*
 * Checks that the FadeOverlay in the test scene registers with its provider, starts transparent,
 * and fades in and out over several frames. Alpha is read from the CanvasGroup on the same object,
 * while Enabled tells whether the overlay has fully covered the screen.
 */
#include "framework/ui/fade_overlay.h"

#include <gtest/gtest.h>

#include "framework/commands/provider.h"
#include "tests/framework/ui/screen_test_world.h"

namespace FadeOverlayTest {

using Thornvale::UI::FadeOverlay;

TEST(FadeOverlay, RegistersItselfStartsClearAndFadesInAndOut) {
    ScreenTest::ScreenWorld w;
    w.Open();
    auto provider = w.container.Resolve<Thornvale::Core::IProvider<FadeOverlay>>();
    FadeOverlay* overlay = provider->instance();
    ASSERT_NE(overlay, nullptr) << "the scene's overlay registered when it was injected";
    auto* group = w.driver.Find("ScreenCanvas/FadeOverlay")->GetComponent<Engine::CanvasGroup>();
    EXPECT_FALSE(overlay->Enabled());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts());

    Engine::Tween in = overlay->FadeIn();
    w.world.Step(9);
    EXPECT_GT(group->alpha(), 0.0f);
    // Partly visible does not count: Enabled turns true when the fade in has finished.
    EXPECT_FALSE(overlay->Enabled());
    w.world.Step(10);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(overlay->Enabled());

    // Both fades start in the same frame; the later one has to win, and the group ends up clear.
    overlay->FadeIn();
    Engine::Tween out = overlay->FadeOut();
    EXPECT_FALSE(in.IsActive());
    w.world.Step(20);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(overlay->Enabled());
}

}  // namespace FadeOverlayTest
