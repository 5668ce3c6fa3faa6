/*
 * Feeds pixel images bottom-up rows, a PNG round trip and three operations that must fail, then
 * checks single pixels or the count of error lines.
 */
#include "engine/render/pixel_image.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::Color32;
using Engine::PixelImage;

TEST(PixelImageTest, BottomUpRowsAreTurnedTheRightWayUp) {
    // Two rows as OpenGL reads them: the bottom row (red) first.
    std::vector<uint8_t> rows{255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // Row 0 of the image is the last row of the buffer: (0, 0) comes from bytes 8 to 11, blue, and
    // (1, 1) from bytes 4 to 7, red.
    const PixelImage image = PixelImage::FromBottomUpRows(2, 2, rows);
    EXPECT_EQ(image.GetPixel(0, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(image.GetPixel(1, 1), Color32(255, 0, 0, 255));
    // x = 2 is one past the last column, and reading there gives the default colour.
    EXPECT_EQ(image.GetPixel(2, 0), Color32());
}

TEST(PixelImageTest, APngWrittenIsReadBackOpaque) {
    Engine::Testing::TempDirectory dir;
    PixelImage image(3, 2, {10, 20, 30, 0});
    image.SetPixel(2, 1, {200, 100, 50, 128});
    ASSERT_TRUE(image.WritePng(dir / "shot.png"));
    const auto read = PixelImage::ReadFile(dir / "shot.png");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width(), 3);
    EXPECT_EQ(read->height(), 2);
    // Alpha 0 comes back as 255 with the colour untouched, so the colour is not multiplied by
    // alpha on the way.
    EXPECT_EQ(read->GetPixel(0, 0), Color32(10, 20, 30, 255));
    EXPECT_EQ(read->GetPixel(2, 1), Color32(200, 100, 50, 255));
}

TEST(PixelImageTest, FailuresAreOneErrorLine) {
    Engine::Testing::TempDirectory dir;
    Engine::LogCapture capture;
    EXPECT_FALSE(PixelImage(2, 2).WritePng(dir / "missing" / "shot.png"));
    EXPECT_FALSE(PixelImage().WritePng(dir / "empty.png"));
    Engine::Testing::WriteFile(dir / "broken.png", "not a picture");
    EXPECT_FALSE(PixelImage::ReadFile(dir / "broken.png").has_value());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 3u);
}

}  // namespace
