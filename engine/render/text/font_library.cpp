/*
 * Finds font files by name, opens them at the pixel sizes asked for, and supplies both the layout
 * metrics and the glyph bitmaps. A face goes through Resolve, which picks the file and any
 * synthetic style, then Open, which yields the SDL2_ttf font for a size. Shaped runs and shaped
 * glyph indices skip Open and go to the ComplexShaper with the resolved file. The const methods
 * fill mutable caches without a lock, so calls from several threads need locking outside.
 */
#include "engine/render/text/font_library.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/log/log.h"
#include "engine/render/text/complex_shaper.h"

namespace Engine {
namespace {

// The suffixes families use for their styled files, in the order tried.
std::vector<std::string> StyleSuffixes(bool bold, bool italic) {
    // Only the exact combination is listed: a bold italic face whose family has just a -Bold file
    // ends up on the regular file with both styles synthesised.
    if (bold && italic) return {"-BoldOblique", "-BoldItalic"};
    if (bold) return {"-Bold"};
    if (italic) return {"-Oblique", "-Italic"};
    return {""};
}

}  // namespace

FontLibrary::FontLibrary(std::filesystem::path assetRoot)
    : assetRoot_(std::move(assetRoot)), shaper_(std::make_unique<ComplexShaper>()) {
    if (TTF_Init() != 0) {
        Log::Error("[Fonts] SDL2_ttf does not start: {}; texts are not drawn", TTF_GetError());
        return;
    }
    // Kept apart from available_ so that the destructor still calls TTF_Quit when only the default
    // font is missing.
    ttfInitialised_ = true;
    if (!FindFile(kDefaultFont)) {
        Log::Error("[Fonts] The default font {} is missing (install fonts-dejavu-core); texts are not drawn",
                   kDefaultFont);
        return;
    }
    available_ = true;
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit; null entries stand for files that failed to open.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    if (ttfInitialised_) TTF_Quit();
}

std::optional<std::filesystem::path> FontLibrary::FindFile(const std::string& name) const {
    // Names from data stay inside the asset folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return std::nullopt;
    // Passing an error code makes a missing or unreadable folder count as no match instead of
    // throwing.
    std::error_code ec;
    for (const char* ext : {".ttf", ".otf"}) {
        const auto inAssets = assetRoot_ / "Fonts" / (name + ext);
        if (!assetRoot_.empty() && std::filesystem::is_regular_file(inAssets, ec)) return inAssets;
    }
    const auto system = std::filesystem::path(kSystemFontDir) / (name + ".ttf");
    if (std::filesystem::is_regular_file(system, ec)) return system;
    for (const char* folder : kOtherSystemFontDirs)
        if (const auto other = std::filesystem::path(folder) / (name + ".ttf");
            std::filesystem::is_regular_file(other, ec))
            return other;
    return std::nullopt;
}

const FontLibrary::Resolved& FontLibrary::Resolve(const FontFace& face) const {
    const std::string name = face.name.empty() ? std::string(kDefaultFont) : std::string(face.name);
    const auto key = std::make_tuple(name, face.bold, face.italic);
    // The references returned stay valid as more faces are added, since a std::map keeps its
    // entries in place. Nothing is erased, so a font file added later goes unnoticed for a face
    // already resolved.
    if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
    Resolved r;
    for (const auto& suffix : StyleSuffixes(face.bold, face.italic))
        if (auto file = FindFile(name + suffix)) {
            r.file = *file;
            break;
        }
    if (r.file.empty()) {
        auto regular = FindFile(name);
        if (!regular) {
            if (warned_.insert(name).second)
                Log::Warning("[Fonts] No font named {}; {} is used instead", name, kDefaultFont);
            regular = FindFile(kDefaultFont);
            if (face.bold || face.italic) {
                // The default family has its own styled files.
                const FontFace fallback{kDefaultFont, face.bold, face.italic, face.size};
                // Stored under the name asked for, so the next lookup of that face ends at the
                // cache.
                return resolved_.emplace(key, Resolve(fallback)).first->second;
            }
        }
        if (regular) r.file = *regular;
        // No styled file was found, so the whole style asked for is synthesised: bold alone gives
        // TTF_STYLE_BOLD, a plain face gives 0.
        r.syntheticStyle = (face.bold ? TTF_STYLE_BOLD : 0) | (face.italic ? TTF_STYLE_ITALIC : 0);
    }
    return resolved_.emplace(key, r).first->second;
}

// Names that end on the same file and style give the same key: an empty name and DejaVuSans share
// one.
std::string FontLibrary::FaceKey(const FontFace& face) const {
    const Resolved& r = Resolve(face);
    return r.file.string() + "#" + std::to_string(r.syntheticStyle);
}

TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize) const {
    if (!available_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    const Resolved& r = Resolve(face);
    if (r.file.empty()) return nullptr;
    const auto key = std::make_tuple(r.file.string(), r.syntheticStyle, pixelSize);
    // A null found here is an earlier failed open, kept so the file is neither retried nor logged
    // again at this size.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(r.file.c_str(), pixelSize);
    if (!font) {
        Log::Error("[Fonts] {} does not open: {}", r.file.string(), TTF_GetError());
    } else {
        TTF_SetFontStyle(font, r.syntheticStyle);
        TTF_SetFontKerning(font, 1);
    }
    fonts_.emplace(key, font);
    return font;
}

IFontMetrics::LineMetrics FontLibrary::Line(const FontFace& face) const {
    TTF_Font* font = Open(face, face.size);
    const auto size = static_cast<float>(face.size);
    // Estimates for a font that is not there: size 20 gives ascent 19, descent 5 and line height
    // 24.
    if (!font) return {size * 0.95f, size * 0.25f, size * 1.2f};
    // SDL2_ttf reports the descent as a negative number, so it is turned positive.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

float FontLibrary::Advance(const FontFace& face, char32_t codepoint) const {
    TTF_Font* font = Open(face, face.size);
    if (!font) return 0.6f * static_cast<float>(face.size);
    // The font's address and the character name the cached advance.
    const uint64_t key = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(font)) << 21) ^ codepoint;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    // Metrics that cannot be read leave an advance of 0, which is cached like any other.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    float result = 0.0f;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0)
        result = static_cast<float>(advance);
    advances_.emplace(key, result);
    return result;
}

float FontLibrary::Kerning(const FontFace& face, char32_t left, char32_t right) const {
    TTF_Font* font = Open(face, face.size);
    if (!font) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, left, right));
}

bool FontLibrary::Shape(const FontFace& face, std::u32string_view run, std::vector<ShapedGlyph>& out,
                        float& advance) const {
    // This path does not go through Open, so it has to make the check itself.
    if (!available_) return false;
    return shaper_->Shape(Resolve(face).file, face.size, run, out, advance);
}

std::optional<GlyphBitmap> FontLibrary::RenderGlyph(const FontFace& face, int pixelSize,
                                                    char32_t codepoint) const {
    if (codepoint & kShapedGlyphBit) {
        if (!available_) return std::nullopt;
        return shaper_->Render(Resolve(face).file, pixelSize,
                               static_cast<unsigned>(codepoint & ~kShapedGlyphBit));
    }
    TTF_Font* font = Open(face, pixelSize);
    // A character the font lacks is refused here, as SDL2_ttf would otherwise draw the font's
    // missing-glyph shape.
    if (!font || codepoint == U' ' || !TTF_GlyphIsProvided32(font, codepoint)) return std::nullopt;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return std::nullopt;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return std::nullopt;
    // In ARGB8888 the alpha is the top byte of the 32-bit pixel value, which alphaAt relies on.
    // The glyph is drawn in plain white, so alpha alone carries the coverage.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return std::nullopt;

    // Crop to the ink, so the atlas holds only covered pixels.
    const int w = surface->w, h = surface->h;
    // The box starts inverted: when no pixel has any alpha, x1 stays below x0 and the result stays
    // empty.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    SDL_LockSurface(surface);
    auto alphaAt = [&](int x, int y) {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        uint32_t px = 0;
        std::memcpy(&px, row + x * 4, 4);
        return static_cast<uint8_t>(px >> 24);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alphaAt(x, y) > 0) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    std::optional<GlyphBitmap> out;
    if (x1 >= x0 && y1 >= y0) {
        // Ink in columns 2 to 5 and rows 3 to 9 gives a bitmap 4 wide and 7 high.
        GlyphBitmap g;
        g.width = x1 - x0 + 1;
        g.height = y1 - y0 + 1;
        g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.coverage[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] =
                    alphaAt(x0 + x, y0 + y);
        // SDL2_ttf draws a lone glyph with the pen at max(0, -minx) and the line's top at row 0.
        g.left = x0 - std::max(0, -minx);
        // The ascent is the baseline's row, so an ascent of 15 with ink from row 3 gives a top of
        // 12.
        g.top = TTF_FontAscent(font) - y0;
        out = std::move(g);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return out;
}

}  // namespace Engine
