#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/text/text_layout.h"

struct _TTF_Font;

namespace Engine {
class ComplexShaper;
}

namespace Engine {

// A character's coverage bitmap for the glyph atlas, one byte per pixel, rows from the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    // From the pen position to the bitmap's left edge, and from the baseline up to its top edge.
    int left = 0;
    int top = 0;
    std::vector<uint8_t> coverage;
};

// The game's fonts through SDL2_ttf: a font name is a file in the assets' Fonts folder
// (Fonts/<name>.ttf or .otf) or a face from the system's font folders (DejaVuSans, DejaVuSans-Bold,
// ..., Lohit-Devanagari for Devanagari, Loma for Thai).
// Bold and italic take the family's own files (<name>-Bold, -Oblique or -Italic, -BoldOblique or
// -BoldItalic) and are synthesised when there are none. An unknown name falls back to DejaVuSans
// with one warning. Sizes are in pixels at scale 1; the layout metrics come from here, so the
// measurer and the drawer agree.
class FontLibrary : public IFontMetrics {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans";
    static constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu";
    // Searched after the DejaVu folder, for the scripts DejaVu does not cover.
    static constexpr const char* kOtherSystemFontDirs[] = {"/usr/share/fonts/truetype/lohit-devanagari",
                                                           "/usr/share/fonts/truetype/tlwg"};

    // `assetRoot` is searched first; then the system's DejaVu folder.
    explicit FontLibrary(std::filesystem::path assetRoot);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False (after one error line) when SDL2_ttf or the default font is missing; metrics then
    // follow the headless measurer's rule and no glyphs are drawn.
    bool available() const { return available_; }

    LineMetrics Line(const FontFace& face) const override;
    float Advance(const FontFace& face, char32_t codepoint) const override;
    float Kerning(const FontFace& face, char32_t left, char32_t right) const override;
    bool Shape(const FontFace& face, std::u32string_view run, std::vector<ShapedGlyph>& out,
               float& advance) const override;

    // The character rasterised at `pixelSize` (the face's size times the drawing scale), or with
    // kShapedGlyphBit the font's glyph of that index; empty for characters with no ink (spaces)
    // or when the font cannot draw it.
    std::optional<GlyphBitmap> RenderGlyph(const FontFace& face, int pixelSize, char32_t codepoint) const;
    // Names the file and synthetic style a face resolves to, so equal keys share glyphs.
    std::string FaceKey(const FontFace& face) const;

private:
    struct Resolved {
        std::filesystem::path file;
        int syntheticStyle = 0;  // TTF_STYLE_* bits the file lacks
    };
    const Resolved& Resolve(const FontFace& face) const;
    _TTF_Font* Open(const FontFace& face, int pixelSize) const;
    std::optional<std::filesystem::path> FindFile(const std::string& name) const;

    std::filesystem::path assetRoot_;
    bool ttfInitialised_ = false;
    bool available_ = false;
    mutable std::map<std::tuple<std::string, bool, bool>, Resolved> resolved_;
    mutable std::map<std::tuple<std::string, int, int>, _TTF_Font*> fonts_;
    mutable std::unordered_map<uint64_t, float> advances_;
    mutable std::set<std::string> warned_;
    std::unique_ptr<ComplexShaper> shaper_;
};

}  // namespace Engine
