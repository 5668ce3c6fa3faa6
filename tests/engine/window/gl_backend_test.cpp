/*
 * Draws small scenes through the GL backend on a hidden window and checks the pixels read back.
 * The fixture's Draw steps the world once and then reads the frame, whose rows run from the top,
 * while At takes screen coordinates from the bottom-left. The last test goes the other way: it
 * finds a drawn pixel, sends a click there through the SDL queue and expects the button at that
 * spot to hear it.
 */
#include "engine/window/gl_backend.h"

#include <SDL2/SDL.h>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_driver.h"
#include "engine/window/gl_window.h"
#include "engine/window/sdl_event_pump.h"
#include "tests/engine/window/gl_test_scene.h"

namespace {

using namespace GlTest;
using Engine::Color;
using Engine::Color32;

class GlBackendTest : public GlSceneTest {};

TEST_F(GlBackendTest, ARedBoxInFrontOfTheCameraFillsTheCentreAndTheCornersKeepTheClearColour) {
    AddCamera();
    AddShape("Box", "Cube", Color::red());
    const Engine::PixelImage frame = Draw();
    ASSERT_EQ(frame.width(), kWidth);
    ASSERT_EQ(frame.height(), kHeight);
    const Color32 centre = At(frame, kWidth / 2, kHeight / 2);
    // The bounds are loose because the box keeps its material's default shader, so only the
    // dominance of red is checked.
    EXPECT_GT(centre.r, 150) << testing::PrintToString(centre);
    EXPECT_LT(centre.g, 30) << testing::PrintToString(centre);
    EXPECT_LT(centre.b, 30) << testing::PrintToString(centre);
    // The last pixel of a 240 x 320 frame is (239, 319), hence the minus one on both axes.
    for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_TRUE(Near(At(frame, x, y), Bytes(kBackground)))
            << x << "," << y << " " << testing::PrintToString(At(frame, x, y));
}

TEST_F(GlBackendTest, TheWindowSizeIsTheScreenSizeOfInputAndTheCameras) {
    auto* camera = AddCamera();
    Draw();
    EXPECT_EQ(world.GetOrCreateSystem<Engine::Input>().screenWidth(), kWidth);
    EXPECT_EQ(world.GetOrCreateSystem<Engine::Input>().screenHeight(), kHeight);
    EXPECT_EQ(camera->pixelWidth(), kWidth);
    EXPECT_EQ(camera->pixelHeight(), kHeight);
}

TEST_F(GlBackendTest, AButtonDrawnAtAKnownRectangleCoversExactlyItsPixels) {
    AddCamera();
    auto* canvas = AddCanvas();
    auto* image = AddImage("Button", canvas->transform(), 40, 100, 120, 50, Color::green());
    image->gameObject().AddComponent<Engine::Button>();
    const Engine::PixelImage frame = Draw();
    const Color32 green = Bytes(Color::green());
    // The edges are half-open: 40 + 120 = 160, so the columns are 40 to 159, and 100 + 50 = 150,
    // so the rows are 100 to 149. The fifth point is the middle.
    for (const auto& [x, y] : {std::pair{40, 100}, {159, 100}, {40, 149}, {159, 149}, {100, 125}})
        EXPECT_TRUE(Near(At(frame, x, y), green))
            << x << "," << y << " " << testing::PrintToString(At(frame, x, y));
    // One pixel beyond each side must still be background, which catches a rectangle that is
    // shifted or a pixel too large.
    for (const auto& [x, y] : {std::pair{39, 125}, {160, 125}, {100, 99}, {100, 150}})
        EXPECT_TRUE(Near(At(frame, x, y), Bytes(kBackground)))
            << x << "," << y << " " << testing::PrintToString(At(frame, x, y));
}

TEST_F(GlBackendTest, ClickingAPixelReachesTheElementDrawnThere) {
    AddCamera();
    auto* canvas = AddCanvas();
    auto* left = AddImage("Left", canvas->transform(), 20, 20, 90, 60, Color::green());
    auto* right = AddImage("Right", canvas->transform(), 120, 20, 90, 60, Color::blue());
    int leftClicks = 0, rightClicks = 0;
    auto a = left->gameObject().AddComponent<Engine::Button>()->onClick().Subscribe([&] { ++leftClicks; });
    auto b = right->gameObject().AddComponent<Engine::Button>()->onClick().Subscribe([&] { ++rightClicks; });
    // Called for its side effect: the event system has to exist before the frames that handle the
    // click.
    world.GetOrCreateSystem<Engine::EventSystem>();
    const Engine::PixelImage frame = Draw();

    // Find a blue pixel in the picture (rows from the top) and click it through SDL.
    int px = -1, row = -1;
    // The break leaves only the inner loop, so the outer one also tests px. Right spans screen
    // rows 20 to 79, so its first blue pixel from the top is (120, 240).
    for (int y = 0; y < frame.height() && px < 0; ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (Near(frame.GetPixel(x, y), Bytes(Color::blue()))) {
                // Five pixels inward keeps the click off the edge: (120, 240) becomes (125, 245).
                px = x + 5;
                row = y + 5;
                break;
            }
    ASSERT_GE(px, 0);
    const Engine::Vector2 screen = backend->events().ToScreen(px, row);
    EXPECT_EQ(Engine::UiDriver(world).HitAt(screen), &right->gameObject());
    // Press and release are both queued before the single pump, so one world step has to turn them
    // into one click.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = px;
        e.button.y = row;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    EXPECT_TRUE(backend->PumpEvents());
    world.Step(1);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(leftClicks, 0);
}

}  // namespace
