/*
 * Checks glyph layout and rasterising against pictures that SDL2_ttf draws of the same string. Two
 * tests lay out a text, stamp each glyph's bitmap into a buffer the size of the reference, and
 * count the pixels that differ clearly. The others check which font file a face resolves to, by
 * its key and advances, and when a glyph has no bitmap. They need fonts installed on the machine
 * and are skipped where those are absent.
 */
#include "engine/render/text/font_library.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/log/log.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Engine::FontFace;
using Engine::FontLibrary;

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Coverage of a whole string as SDL2_ttf itself renders it, rows from the top.
std::vector<uint8_t> RenderString(const char* text, int size, int& w, int& h) {
    // TTF_Init must be in force when this is called, and the font file must exist.
    TTF_Font* font = TTF_OpenFont(kDejaVu, size);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    // After the conversion, alpha is the top eight bits of each 32-bit pixel whatever format the
    // text was rendered in.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    w = argb->w;
    h = argb->h;
    std::vector<uint8_t> out(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t px = 0;
            // Rows are stepped by pitch, which may be larger than four bytes times the width. The
            // copy avoids reading the bytes through a pointer of another type.
            std::memcpy(&px, static_cast<uint8_t*>(argb->pixels) + y * argb->pitch + x * 4, 4);
            // The text is white on transparent, so alpha is the coverage: 0x80FFFFFF shifted by 24
            // gives 128.
            out[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(px >> 24);
        }
    // The converted surface is a separate one, so both are freed, and the font is closed before
    // the caller shuts SDL2_ttf down.
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    TTF_CloseFont(font);
    return out;
}

class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running at all.
        if (!fonts.available()) GTEST_SKIP() << "DejaVuSans is not installed (fonts-dejavu-core)";
    }
    FontLibrary fonts{std::filesystem::path()};
};

TEST_F(FontLibraryTest, GlyphsPlacedByTheLayoutReproduceTheFontsOwnRendering) {
    // No kerned pairs here: SDL2_ttf's string rendering leaves kerning out, the layout does not.
    const char* text = "Hog jumps, fix it!";
    const int size = 32;
    // Init and Quit enclose only the reference drawing; its font and surfaces are already released
    // when Quit runs.
    ASSERT_EQ(TTF_Init(), 0);
    int w = 0, h = 0;
    const auto reference = RenderString(text, size, w, h);
    TTF_Quit();

    Engine::TextBlock block;
    block.fontName = "DejaVuSans";
    block.fontSize = size;
    const auto laid = Engine::TextLayout::Layout(text, block, fonts);
    std::vector<int> composed(static_cast<size_t>(w * h), 0);
    for (const auto& g : laid.glyphs) {
        auto bitmap = fonts.RenderGlyph(g.face, size, g.codepoint);
        ASSERT_TRUE(bitmap.has_value()) << static_cast<char>(g.codepoint);
        const int ox = static_cast<int>(std::lround(g.x)) + bitmap->left;
        // Rows count downwards while top is measured upwards from the baseline: with a baseline of
        // 30 and a top of 23, the bitmap starts at row 7.
        const int oy = static_cast<int>(std::lround(g.baseline)) - bitmap->top;
        for (int y = 0; y < bitmap->height; ++y)
            for (int x = 0; x < bitmap->width; ++x) {
                const int px = ox + x, py = oy + y;
                // A bitmap may reach past the reference's edge; the part outside is dropped, not
                // written out of bounds.
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                auto& dst = composed[static_cast<size_t>(py * w + px)];
                // Where two bitmaps overlap the stronger coverage wins; adding them could exceed
                // 255 and darken the seams.
                dst = std::max(
                    dst, static_cast<int>(bitmap->coverage[static_cast<size_t>(y * bitmap->width + x)]));
            }
    }
    int inked = 0, far = 0;
    for (size_t i = 0; i < reference.size(); ++i) {
        if (reference[i] > 0) ++inked;
        if (std::abs(static_cast<int>(reference[i]) - composed[i]) > 64) ++far;
    }
    // A blank reference would match a blank result, so enough ink is demanded first. One percent
    // of it may then differ by more than 64 levels: 20 pixels for 2000 inked ones.
    EXPECT_GT(inked, 500);
    EXPECT_LE(far, inked / 100) << "of " << inked << " inked pixels";
    EXPECT_FLOAT_EQ(laid.width, static_cast<float>(w));
    EXPECT_FLOAT_EQ(laid.height, static_cast<float>(h));
}

TEST_F(FontLibraryTest, StylesTakeTheFamilysFilesAndUnknownNamesFallBackOnce) {
    const FontFace regular{"DejaVuSans", false, false, 20};
    const FontFace bold{"DejaVuSans", true, false, 20};
    const FontFace italic{"DejaVuSans", false, true, 20};
    EXPECT_NE(fonts.FaceKey(regular), fonts.FaceKey(bold));
    EXPECT_NE(fonts.FaceKey(bold), fonts.FaceKey(italic));
    EXPECT_NE(fonts.FaceKey(bold).find("DejaVuSans-Bold.ttf"), std::string::npos);
    EXPECT_NE(fonts.FaceKey(italic).find("DejaVuSans-Oblique.ttf"), std::string::npos);
    // Bold glyphs are wider.
    EXPECT_GT(fonts.Advance(bold, U'm'), fonts.Advance(regular, U'm'));

    Engine::LogCapture capture;
    const FontFace missing{"NoSuchFont", false, false, 20};
    EXPECT_EQ(fonts.FaceKey(missing), fonts.FaceKey(regular));
    EXPECT_FLOAT_EQ(fonts.Advance(missing, U'm'), fonts.Advance(regular, U'm'));
    // The style survives the fallback: a bold face of an unknown family becomes the bold default,
    // not the regular one.
    EXPECT_EQ(fonts.FaceKey({"NoSuchFont", true, false, 20}), fonts.FaceKey(bold));
    // The missing name was looked up three times, once in another style, and gave a single entry:
    // the warning goes by name, not by face.
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning),
              std::vector<std::string>{"[Fonts] No font named NoSuchFont; DejaVuSans is used instead"});
}

TEST_F(FontLibraryTest, FontsInTheAssetFolderComeFirst) {
    TestSupport::TempAssetDir assets;
    const auto file = assets.path() / "Fonts" / "Plain.ttf";
    std::filesystem::create_directories(file.parent_path());
    // copy_file does not create folders, so the Fonts folder is made first.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", file);
    FontLibrary local(assets.path());
    const FontFace plain{"Plain", false, false, 20};
    // The key is the file's path with a suffix: #0 for the file as it is, #1 when it is
    // emboldened, which keeps two faces from one file apart.
    EXPECT_EQ(local.FaceKey(plain), file.string() + "#0");
    // A monospaced face: every character advances alike.
    EXPECT_FLOAT_EQ(local.Advance(plain, U'i'), local.Advance(plain, U'm'));
    // No bold file: the regular one, emboldened.
    EXPECT_EQ(local.FaceKey({"Plain", true, false, 20}), file.string() + "#1");
    // Names from data never leave the asset folder.
    Engine::LogCapture capture;
    // The name with a parent step is treated like an unknown one and ends at the default font.
    EXPECT_EQ(local.FaceKey({"../Plain", false, false, 20}), local.FaceKey({"DejaVuSans", false, false, 20}));
}

TEST_F(FontLibraryTest, SpacesAndMissingCharactersHaveNoBitmap) {
    const FontFace face{"DejaVuSans", false, false, 16};
    // Having nothing to draw is an empty result, not an error, so callers must test it before use.
    EXPECT_FALSE(fonts.RenderGlyph(face, 16, U' ').has_value());
    EXPECT_FALSE(fonts.RenderGlyph(face, 16, 0x10FFFD).has_value());
    const auto a = fonts.RenderGlyph(face, 16, U'A');
    const auto big = fonts.RenderGlyph(face, 32, U'A');
    ASSERT_TRUE(a && big);
    // Twice the size gives about twice the height; the margin of two pixels allows for rounding at
    // each size.
    EXPECT_NEAR(big->height, a->height * 2, 2);
}

// Devanagari: the layout's shaped glyphs, rasterised one by one, make the picture SDL2_ttf draws
// of the whole string with HarfBuzz set to the script: the short i before its consonant, the
// conjuncts joined, the reph above.
TEST_F(FontLibraryTest, DevanagariRunsAreShapedAsTheFontsOwnShaperSetsThem) {
    constexpr const char* kLohit = "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";
    if (!std::filesystem::exists(kLohit))
        GTEST_SKIP() << "Lohit Devanagari is not installed (fonts-lohit-deva)";
    // One run without blanks (SDL2_ttf sizes a blank unlike a lone glyph): the kssa conjunct,
    // "shart" with its reph and vowel signs, "niti" with the short i in front.
    const char* text = "\u0915\u094D\u0937\u0936\u0930\u094D\u0924\u0947\u0902\u0928\u0940\u0924\u093F";
    const int size = 32;
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(kLohit, size);
    ASSERT_NE(font, nullptr);
    // Set before rendering, because the script steers how the string is shaped; a nonzero result
    // means the reference cannot be drawn as intended.
    ASSERT_EQ(TTF_SetFontScriptName(font, "Deva"), 0);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    const int w = argb->w, h = argb->h;
    std::vector<uint8_t> reference(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t px = 0;
            std::memcpy(&px, static_cast<uint8_t*>(argb->pixels) + y * argb->pitch + x * 4, 4);
            reference[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(px >> 24);
        }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    TTF_CloseFont(font);
    TTF_Quit();

    Engine::TextBlock block;
    block.fontName = "Lohit-Devanagari";
    block.fontSize = size;
    const auto laid = Engine::TextLayout::Layout(text, block, fonts);
    std::vector<int> composed(static_cast<size_t>(w * h), 0);
    size_t shaped = 0;
    for (const auto& g : laid.glyphs) {
        // The bit marks a glyph chosen by the shaper instead of a plain character. The value goes
        // on to RenderGlyph with the bit still set.
        if (g.codepoint & Engine::kShapedGlyphBit) ++shaped;
        auto bitmap = fonts.RenderGlyph(g.face, size, g.codepoint);
        if (!bitmap) continue;
        const int ox = static_cast<int>(std::lround(g.x)) + bitmap->left;
        const int oy = static_cast<int>(std::lround(g.baseline)) - bitmap->top;
        for (int y = 0; y < bitmap->height; ++y)
            for (int x = 0; x < bitmap->width; ++x) {
                const int px = ox + x, py = oy + y;
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                auto& dst = composed[static_cast<size_t>(py * w + px)];
                dst = std::max(
                    dst, static_cast<int>(bitmap->coverage[static_cast<size_t>(y * bitmap->width + x)]));
            }
    }
    // A single glyph without the bit would mean that part of the run bypassed shaping.
    EXPECT_EQ(shaped, laid.glyphs.size());
    // SDL2_ttf puts a shaped string's origin a pixel or two from a lone glyph's; the closest
    // shift is compared.
    int inked = 0;
    for (uint8_t value : reference)
        if (value > 0) ++inked;
    // Starts at the full ink count, so the result can never be worse than that; 25 shifts are then
    // tried.
    int best = inked;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            int far = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int sx = x + dx, sy = y + dy;
                    // Pixels shifted in from outside count as blank. With dx = 1 the last column
                    // looks at column w, which does not exist, and compares with 0.
                    const int mine = sx < 0 || sy < 0 || sx >= w || sy >= h
                                         ? 0
                                         : composed[static_cast<size_t>(sy * w + sx)];
                    if (std::abs(static_cast<int>(reference[static_cast<size_t>(y * w + x)]) - mine) > 64)
                        ++far;
                }
            best = std::min(best, far);
        }
    // The ink check again rules out a blank reference; the limit below is five percent, so 1000
    // inked pixels allow 50 that differ.
    EXPECT_GT(inked, 500);
    // Pen rounding differs by a pixel here and there; a vowel sign on the wrong side of its
    // consonant, or a conjunct left in pieces, moves far more ink than this.
    EXPECT_LE(best, inked / 20) << "of " << inked << " inked pixels";
}

}  // namespace
