// The skins look through the built game: the shipped replay (tests/scripts/trail_preview.json) on
// the level-16 fixture opens the skins screen, picks the inferno trail on the trails tab and
// leaves the camera on the pedestal beside the castle, where the active archer's arrow hangs in
// its frozen flight drawing that trail. The last frame becomes a picture, and the trail's orange
// must be in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/render/pixel_image.h"
#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;

int ErrorLines(const std::string& output) {
    std::istringstream lines(output);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[E] ", 0) == 0) ++count;
    return count;
}

// Pixels near the inferno trail's colour (1, 0.45, 0.1) in the screen's window onto the world,
// between the cards and the selected skin's panel (whose icon shows the same orange).
int InfernoPixels(const Engine::PixelImage& picture) {
    int count = 0;
    for (int y = picture.height() * 44 / 100; y < picture.height() * 71 / 100; ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Engine::Color32 c = picture.GetPixel(x, y);
            if (c.r >= 200 && c.g >= 70 && c.g <= 160 && c.b <= 70) ++count;
        }
    return count;
}

TEST(TrailPreviewEndToEnd, ThePickedTrailSkinIsDrawnOnTheArrowOverThePedestal) {
    const AppTestSupport::FixtureRun game("skins");
    const std::filesystem::path picture = game.data() / "trail_preview.png";
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/trail_preview.json", "trail_preview.png");
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_EQ(ErrorLines(run.output), 0) << run.output;

    if (run.Has("[App] No window could be opened")) GTEST_SKIP() << "No OpenGL context here for the picture";
    ASSERT_TRUE(AppTestSupport::IsHeadlessPicture(picture)) << run.output;
    const auto image = Engine::PixelImage::ReadFile(picture);
    ASSERT_TRUE(image.has_value());
    EXPECT_GE(InfernoPixels(*image), 300) << "the inferno trail should show in " << picture;
}

}  // namespace
