/*
 * Checks how canvas content reaches the screen: text, images, group alpha, rectangle masks and
 * canvas order. Tests place elements with the fixture's helpers in pixels from the parent's
 * bottom-left corner, draw one frame and look at single pixels or count them over an area. Text
 * tests need the backend's font and are skipped where it is not available. The last test compares
 * measured widths instead of pixels, with the backend present and then gone.
 */
#include "engine/render/gl/gl_ui_pass.h"

#include "engine/render/text/font_library.h"
#include "engine/render/text/text_layout.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/window/gl_test_scene.h"

namespace {

using namespace GlTest;
using Engine::Color;
using Engine::Color32;

class GlUiPassTest : public GlSceneTest {
protected:
    // Pixels in a screen rectangle (bottom-left origin) that are not the background.
    static int Inked(const Engine::PixelImage& frame, int x0, int y0, int x1, int y1, Color32 background) {
        // The right and top bounds are excluded, so neighbouring rectangles can share an edge
        // without counting a pixel twice. A difference of up to 8 still passes as background.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!Near(At(frame, x, y), background, 8)) ++n;
        return n;
    }
    Engine::Text* AddText(Engine::Transform& parent, const std::string& value, float x, float y, float w,
                          float h) {
        auto* text = AddRect("Label", parent, x, y, w, h).gameObject().AddComponent<Engine::Text>();
        text->SetText(value);
        // Size 20 is a default that a test may override afterwards; the measuring test below
        // relies on it.
        text->SetFontSize(20);
        text->SetColor(Color::white());
        return text;
    }
};

TEST_F(GlUiPassTest, ATextDrawsInsideItsRectangleOnly) {
    if (!backend->fonts()->available()) GTEST_SKIP() << "DejaVuSans is not installed (fonts-dejavu-core)";
    AddCamera();
    auto* canvas = AddCanvas();
    AddText(canvas->transform(), "Bowfolk", 30, 150, 180, 40);
    const auto frame = Draw();
    const Color32 bg = Bytes(kBackground);
    EXPECT_GT(Inked(frame, 30, 150, 210, 190, bg), 150);
    // The text's rectangle covers heights 150 to 190, so the full-width strips below and above it
    // must stay untouched.
    EXPECT_EQ(Inked(frame, 0, 0, kWidth, 150, bg), 0);
    EXPECT_EQ(Inked(frame, 0, 190, kWidth, kHeight, bg), 0);
    // The word has seven letters, so more than six glyphs means that none was dropped.
    EXPECT_GT(backend->renderer().lastFrame().glyphs, 6);
}

TEST_F(GlUiPassTest, RichTextColourTagsColourTheirCharacters) {
    if (!backend->fonts()->available()) GTEST_SKIP() << "DejaVuSans is not installed (fonts-dejavu-core)";
    AddCamera(Color::black());
    auto* canvas = AddCanvas();
    auto* text =
        AddText(canvas->transform(), "<color=#ff0000>MMM</color><color=#0000ff>MMM</color>", 0, 100, 240, 40);
    text->SetFontSize(30);
    const auto frame = Draw();
    int red = 0, blue = 0, redOnRight = 0;
    // The width of the first three letters alone, measured at the same size with the same fonts,
    // is where red must end and blue begin. Tags that took up room or coloured the wrong letters
    // would put red beyond it.
    const int middle =
        static_cast<int>(Engine::TextLayout::Layout("MMM", {"DejaVuSans", 30}, *backend->fonts()).width);
    for (int y = 100; y < 140; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color32 c = At(frame, x, y);
            // The thresholds count nearly pure colours and pass over the blended pixels at glyph
            // edges.
            if (c.r > 200 && c.b < 30) (x < middle ? red : redOnRight)++;
            if (c.b > 200 && c.r < 30) ++blue;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    EXPECT_EQ(redOnRight, 0);
}

TEST_F(GlUiPassTest, GroupAlphaBlendsAndMasksClip) {
    AddCamera(Color::black());
    auto* canvas = AddCanvas();
    auto* faded = AddImage("Faded", canvas->transform(), 0, 0, 100, 100, Color::white());
    // Alpha sits on the group, not on the image: white at 0.5 over black gives 128 in each colour
    // channel.
    faded->gameObject().AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    auto* viewport = AddImage("Viewport", canvas->transform(), 120, 0, 100, 100, Color::blue());
    viewport->gameObject().AddComponent<Engine::RectMask2D>();
    // The position is relative to the viewport, so the content covers x from 170 to 370 and y from
    // 50 to 250. The viewport spans 120 to 220 and 0 to 100, leaving 170 to 220 by 50 to 100
    // visible.
    AddImage("Content", viewport->transform(), 50, 50, 200, 200, Color::green());
    const auto frame = Draw();
    EXPECT_TRUE(Near(At(frame, 50, 50), {128, 128, 128, 255}, 2))
        << testing::PrintToString(At(frame, 50, 50));
    EXPECT_TRUE(Near(At(frame, 140, 20), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(frame, 200, 80), {0, 255, 0, 255}));
    // The content reaches past the viewport, which cuts it off.
    EXPECT_TRUE(Near(At(frame, 230, 80), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 200, 120), {0, 0, 0, 255}));
}

TEST_F(GlUiPassTest, HigherSortingOrdersDrawOverLowerOnes) {
    AddCamera();
    auto* under = AddCanvas();
    // The canvas created first gets the higher order, so drawing in creation order would put green
    // on top in the shared area and fail.
    under->SetSortingOrder(5);
    auto* over = AddCanvas();
    over->SetSortingOrder(1);
    AddImage("High", under->transform(), 0, 0, 100, 100, Color::red());
    AddImage("Low", over->transform(), 50, 50, 100, 100, Color::green());
    const auto frame = Draw();
    // The images overlap from 50 to 100 on both axes: 75 lies in both, 125 only in the green one.
    EXPECT_TRUE(Near(At(frame, 75, 75), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 125, 125), {0, 255, 0, 255}));
}

TEST_F(GlUiPassTest, TheLayoutMeasuresWithTheFontsTheTextIsDrawnWith) {
    if (!backend->fonts()->available()) GTEST_SKIP() << "DejaVuSans is not installed (fonts-dejavu-core)";
    auto* canvas = AddCanvas();
    auto* text = AddText(canvas->transform(), "iiii", 0, 0, 200, 40);
    const float drawnWidth = Engine::TextLayout::Layout("iiii", {"DejaVuSans", 20}, *backend->fonts()).width;
    EXPECT_FLOAT_EQ(text->preferredWidth(), drawnWidth);
    // The headless metric makes every character 0.6 of the size wide; DejaVu's i is narrower.
    EXPECT_LT(drawnWidth, 4 * 0.6f * 20);
    // Measuring must fall back to the headless metric once the backend is gone: four characters at
    // 0.6 * 20 make 48.
    backend.reset();
    EXPECT_FLOAT_EQ(text->preferredWidth(), 4 * 0.6f * 20);
}

}  // namespace
