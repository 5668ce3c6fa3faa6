// The mode's proposal popup: its parts pop in one after the other on unscaled time, its Play only
// asks the scene loader, and its close button closes it.
#include "slingshot/screens/open_slingshot_game_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "slingshot/contracts/i_slingshot_scene_loader.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Bowfolk::OpenSlingshotGameScreen;

// Counts the requests for the slingshot scene and switches nothing, which leaves the popup
// standing after a press of Play. It reports no loading, so a second press is not held back by it.
class CountingLoader final : public SlingshotGame::ISlingshotSceneLoader {
public:
    void LoadSlingshotScene() override { ++entered; }
    void LoadMainGameScene() override {}
    bool IsLoading() const override { return false; }
    int entered = 0;
};

// The popup with its two buttons on a panel and no reveal steps of its own.
constexpr const char* kPopup = R"({"name": "OpenSlingshotGameScreen", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}}},
    {"type": "OpenSlingshotGameScreen", "fields": {"enterGameButton": "Panel/Play", "closeButton": "Panel/Close"}}],
  "children": [{"name": "Panel", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 600, "y": 600}}}],
    "children": [
      {"name": "Play", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 200, "y": 100}}},
                                      {"type": "Image"}, {"type": "Button"}]},
      {"name": "Close", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": {"x": 0, "y": 200}, "sizeDelta": {"x": 100, "y": 100}}},
                                       {"type": "Image"}, {"type": "Button"}]}]}]})";

// Creates the popup through the screen controller and gives it a counting loader. It is made but
// not yet shown, so a test can choose the time scale before the reveal begins.
struct PopupFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    std::shared_ptr<CountingLoader> loader = std::make_shared<CountingLoader>();
    OpenSlingshotGameScreen* popup = nullptr;

    PopupFixture() {
        // The type, the loader and the template all have to be in place before the screen is
        // requested below, because creating it draws on all three.
        Engine::ComponentRegistry::Of(w.world).Register<OpenSlingshotGameScreen>();
        w.container.Bind<SlingshotGame::ISlingshotSceneLoader>().FromInstance(loader);
        w.Write("UI/Screens/OpenSlingshotGameScreen", kPopup);
        w.Open();
        auto made = w.controller->AddScreenAsync<OpenSlingshotGameScreen>();
        // A constructor cannot use the asserting macros, which return from the function they stand
        // in. A failure is recorded here instead, and the pointer stays null for the tests to
        // check first.
        EXPECT_TRUE(w.Await(made));
        popup = made.IsCompletedSuccessfully() ? made.Result() : nullptr;
    }
    // A part that has not popped in yet has a scale of zero, so the scale along x tells whether it
    // is showing and how far its pop has come.
    float Scale(const std::string& button) const {
        return w.driver.Find("OpenSlingshotGameScreen/Panel/" + button)->transform().localScale().x;
    }
};

TEST_F(PopupFixture, WithoutRevealStepsPlayPopsInAtAThirdOfASecondAndCloseAtHalfEvenWithTheGamePaused) {
    ASSERT_NE(popup, nullptr);
    // Stopping scaled time before the show means that a reveal running on game time would never
    // begin.
    w.world.time().SetTimeScale(0.0f);
    popup->Show();
    struct Moment {
        int frame;  // 1/60 s frames since the show
        bool playShown, closeShown;
    };
    // At 60 frames per second Play is due at frame 20 and Close at frame 30. The samples at 0.25,
    // 0.4 and 0.6 s fall before, between and after the two, clear of the exact frames.
    const Moment moments[] = {{15, false, false}, {24, true, false}, {36, true, true}};
    int at = 0;
    for (const Moment& m : moments) {
        // The moments count from the show, so just the difference is stepped: 15, 9 and 12 frames.
        w.world.Step(m.frame - at);
        at = m.frame;
        EXPECT_EQ(Scale("Play") > 0.0f, m.playShown) << m.frame;
        EXPECT_EQ(Scale("Close") > 0.0f, m.closeShown) << m.frame;
    }
    // One more second lets both pops settle, so that the scale can be compared with exactly 1.
    w.world.Step(60);
    EXPECT_FLOAT_EQ(Scale("Play"), 1.0f);
    EXPECT_FLOAT_EQ(Scale("Close"), 1.0f);
}

TEST_F(PopupFixture, PlayOnlyAsksTheLoaderAndCloseClosesThePopup) {
    ASSERT_NE(popup, nullptr);
    popup->Show();
    // One and a half seconds bring both buttons to their full size before they are clicked.
    w.world.Step(90);
    EXPECT_TRUE(w.driver.Click("OpenSlingshotGameScreen/Panel/Play"));
    EXPECT_TRUE(w.driver.Click("OpenSlingshotGameScreen/Panel/Play"));
    EXPECT_EQ(loader->entered, 2) << "the loader refuses a second request, not the popup";
    EXPECT_FALSE(popup->IsClosing()) << "the scene switch takes the popup away";

    EXPECT_TRUE(w.driver.Click("OpenSlingshotGameScreen/Panel/Close"));
    EXPECT_TRUE(popup->IsClosing());
    // Closing is reported at once, while the screen itself leaves the controller a little later;
    // half a second covers that.
    w.world.Step(30);
    EXPECT_FALSE(w.controller->HasActiveScreen<OpenSlingshotGameScreen>());
}

}  // namespace
