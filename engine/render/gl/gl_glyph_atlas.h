#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/text/font_library.h"

namespace Engine {

// Rasterised characters packed into one-channel textures, by face, pixel size and character:
// each is drawn once through SDL2_ttf and then sampled by every text that shows it.
class GlGlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    // One packed character.
    struct Glyph {
        unsigned int texture = 0;  // 0: nothing to draw (a space, a missing character)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
    };

    explicit GlGlyphAtlas(const FontLibrary& fonts) : fonts_(fonts) {}
    ~GlGlyphAtlas();
    GlGlyphAtlas(const GlGlyphAtlas&) = delete;
    GlGlyphAtlas& operator=(const GlGlyphAtlas&) = delete;

    const Glyph& Get(const FontFace& face, int pixelSize, char32_t codepoint);
    size_t pageCount() const { return pages_.size(); }

private:
    // A texture filled shelf by shelf, left to right.
    struct Page {
        unsigned int texture = 0;
        int shelfY = 0;
        int shelfHeight = 0;
        int cursorX = 0;
    };
    int FaceId(const FontFace& face);
    bool Place(int width, int height, Page*& page, int& x, int& y);

    const FontLibrary& fonts_;
    std::vector<Page> pages_;
    std::map<std::tuple<std::string, bool, bool>, int> faceIds_;
    std::map<std::string, int> keyIds_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace Engine
