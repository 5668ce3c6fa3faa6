#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/text/text_layout.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace Engine {

struct GlyphBitmap;

// Shapes runs of scripts whose letters change form and order with their neighbours (Devanagari)
// with HarfBuzz over the font file itself, and rasterises the glyphs it picks by their index.
// One FreeType face per file and size; main thread only.
class ComplexShaper {
public:
    ComplexShaper();
    ~ComplexShaper();
    ComplexShaper(const ComplexShaper&) = delete;
    ComplexShaper& operator=(const ComplexShaper&) = delete;

    // The glyphs of `run` at `size` pixels, placed from the run's start, and the run's advance;
    // false when the file does not open.
    bool Shape(const std::filesystem::path& file, int size, std::u32string_view run,
               std::vector<ShapedGlyph>& out, float& advance);
    std::optional<GlyphBitmap> Render(const std::filesystem::path& file, int pixelSize, unsigned glyphIndex);

private:
    struct Sized {
        FT_FaceRec_* face = nullptr;
        hb_font_t* font = nullptr;
    };
    const Sized* Open(const std::filesystem::path& file, int size);

    FT_LibraryRec_* library_ = nullptr;
    std::map<std::tuple<std::string, int>, Sized> faces_;
};

}  // namespace Engine
