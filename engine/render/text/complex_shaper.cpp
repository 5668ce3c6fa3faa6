/*
 * Turns a run of text into positioned glyphs with HarfBuzz and draws single glyphs with FreeType.
 * Shape and Render both go through Open, which caches a face and font for each file and size,
 * failures included. The glyph indices Shape returns mean something only in the file that shaped
 * them, so Render must be given that same file.
 */
#include "engine/render/text/complex_shaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

#include "engine/log/log.h"
#include "engine/render/text/font_library.h"

namespace Engine {

ComplexShaper::ComplexShaper() {
    if (FT_Init_FreeType(&library_) != 0) {
        Log::Error("[ComplexShaper] FreeType does not start; Devanagari is drawn letter by letter");
        library_ = nullptr;
    }
}

ComplexShaper::~ComplexShaper() {
    // The HarfBuzz font holds its own reference to the face, so both are released, and the library
    // goes last because the faces belong to it.
    for (auto& [key, sized] : faces_) {
        if (sized.font) hb_font_destroy(sized.font);
        if (sized.face) FT_Done_Face(sized.face);
    }
    if (library_) FT_Done_FreeType(library_);
}

const ComplexShaper::Sized* ComplexShaper::Open(const std::filesystem::path& file, int size) {
    if (!library_ || file.empty()) return nullptr;
    size = std::clamp(size, 1, 1000);
    const auto key = std::make_tuple(file.string(), size);
    // A failed open is stored too, with a null face, so it is logged once and not tried again. The
    // pointers handed out stay valid because a std::map does not move its entries.
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.face ? &it->second : nullptr;
    Sized sized;
    if (FT_New_Face(library_, file.c_str(), 0, &sized.face) != 0 ||
        FT_Set_Pixel_Sizes(sized.face, 0, size) != 0) {
        Log::Error("[ComplexShaper] {} does not open for shaping", file.string());
        if (sized.face) FT_Done_Face(sized.face);
        sized.face = nullptr;
    } else {
        sized.font = hb_ft_font_create_referenced(sized.face);
        // Hinted advances, as the glyphs are rasterised hinted and SDL2_ttf sets its strings.
        hb_ft_font_set_load_flags(sized.font, FT_LOAD_DEFAULT);
    }
    auto& stored = faces_.emplace(key, sized).first->second;
    return stored.face ? &stored : nullptr;
}

bool ComplexShaper::Shape(const std::filesystem::path& file, int size, std::u32string_view run,
                          std::vector<ShapedGlyph>& out, float& advance) {
    const Sized* sized = Open(file, size);
    if (!sized || run.empty()) return false;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(run.data()), static_cast<int>(run.size()),
                        0, static_cast<int>(run.size()));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    // Fills in only what is still unset, such as script and language, so the direction above
    // stands.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(sized->font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    out.clear();
    float pen = 0.0f;
    // After shaping, codepoint holds a glyph index, and count may differ from the run's length.
    // With advances of 640 and 704 the glyphs start at 0 and 10 pixels, plus their offsets, and
    // the total is 21; offsets do not move the pen.
    for (unsigned i = 0; i < count; ++i) {
        // Positions are 26.6 fixed point pixels; y grows upwards.
        out.push_back({kShapedGlyphBit | static_cast<char32_t>(info[i].codepoint),
                       pen + static_cast<float>(position[i].x_offset) / 64.0f,
                       static_cast<float>(position[i].y_offset) / 64.0f});
        pen += static_cast<float>(position[i].x_advance) / 64.0f;
    }
    hb_buffer_destroy(buffer);
    advance = pen;
    return true;
}

std::optional<GlyphBitmap> ComplexShaper::Render(const std::filesystem::path& file, int pixelSize,
                                                 unsigned glyphIndex) {
    const Sized* sized = Open(file, pixelSize);
    if (!sized || FT_Load_Glyph(sized->face, glyphIndex, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(sized->face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return std::nullopt;
    // The slot is reused by the next glyph loaded on this face, so the pixels are copied out
    // before returning.
    const FT_GlyphSlot slot = sized->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return std::nullopt;
    GlyphBitmap g;
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    // Rows are pitch bytes apart, which may be more than the width, so each is copied on its own.
    for (int y = 0; y < g.height; ++y)
        std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch, g.width,
                    g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
    return g;
}

}  // namespace Engine
