/*
 * Rasterises a glyph the first time it is asked for, packs it into a texture page and remembers
 * where it went. Get combines face id, pixel size and character into one key; on a miss it renders
 * the bitmap, has Place reserve a spot and uploads the pixels there. Entries and pages are kept
 * until the atlas is destroyed, so memory grows with the variety of glyphs requested.
 */
#include "engine/render/gl/gl_glyph_atlas.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace Engine {
namespace {

// The empty pixel right of and below each glyph keeps linear filtering from blending in a
// neighbour.
constexpr int kPadding = 1;

}  // namespace

GlGlyphAtlas::~GlGlyphAtlas() {
    for (auto& page : pages_) glDeleteTextures(1, &page.texture);
}

int GlGlyphAtlas::FaceId(const FontFace& face) {
    auto key = std::make_tuple(std::string(face.name), face.bold, face.italic);
    if (auto it = faceIds_.find(key); it != faceIds_.end()) return it->second;
    // Faces that resolve to the same file and style share their glyphs.
    const std::string fileKey = fonts_.FaceKey(face);
    // The map size is read before the insertion, so new keys get 0, 1, 2 and so on, while a known
    // key keeps its id.
    const int id = keyIds_.emplace(fileKey, static_cast<int>(keyIds_.size())).first->second;
    faceIds_.emplace(std::move(key), id);
    return id;
}

// Fails for a glyph that cannot fit even an empty page: with the padding, 1023 pixels is the limit
// per side. The returned page pointer is valid until another page is added.
bool GlGlyphAtlas::Place(int width, int height, Page*& page, int& x, int& y) {
    const int w = width + kPadding, h = height + kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    bool needPage = pages_.empty();
    if (!needPage) {
        Page& last = pages_.back();
        // With cursorX at 1000, a glyph 30 wide needs 31 and would end at 1031, past 1024, so a
        // new shelf starts below the tallest glyph of this one.
        if (last.cursorX + w > kPageSize) {  // next shelf
            last.shelfY += last.shelfHeight;
            last.shelfHeight = 0;
            last.cursorX = 0;
        }
        needPage = last.shelfY + h > kPageSize;
    }
    if (needPage) {
        Page fresh;
        glGenTextures(1, &fresh.texture);
        glBindTexture(GL_TEXTURE_2D, fresh.texture);
        // Zeros make the padding read as no coverage; texture storage without data has undefined
        // contents.
        std::vector<uint8_t> zeros(static_cast<size_t>(kPageSize) * kPageSize, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     zeros.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pages_.push_back(fresh);
    }
    page = &pages_.back();
    x = page->cursorX;
    y = page->shelfY;
    page->cursorX += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    return true;
}

const GlGlyphAtlas::Glyph& GlGlyphAtlas::Get(const FontFace& face, int pixelSize, char32_t codepoint) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    // The character takes bits 0 to 21, the size bits 22 to 41 and the face id the bits from 42
    // up; the clamp to 1000 keeps the size inside its field.
    const uint64_t key = (static_cast<uint64_t>(FaceId(face)) << 42) |
                         (static_cast<uint64_t>(pixelSize) << 22) |
                         (static_cast<uint64_t>(codepoint) & 0x3FFFFF);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph glyph;
    if (auto bitmap = fonts_.RenderGlyph(face, pixelSize, codepoint)) {
        Page* page = nullptr;
        int x = 0, y = 0;
        if (Place(bitmap->width, bitmap->height, page, x, y)) {
            glBindTexture(GL_TEXTURE_2D, page->texture);
            // Rows are packed without gaps; the default alignment of 4 would skew a bitmap 7
            // pixels wide.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Rows go in top first, so v grows downwards in the page.
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bitmap->width, bitmap->height, GL_RED, GL_UNSIGNED_BYTE,
                            bitmap->coverage.data());
            const auto size = static_cast<float>(kPageSize);
            glyph = {page->texture,
                     static_cast<float>(x) / size,
                     static_cast<float>(y) / size,
                     static_cast<float>(x + bitmap->width) / size,
                     static_cast<float>(y + bitmap->height) / size,
                     bitmap->width,
                     bitmap->height,
                     bitmap->left,
                     bitmap->top};
        }
    }
    // Failed glyphs are stored too, with texture 0, so they are not rendered again. References
    // stay valid as the map grows, because rehashing does not move its elements.
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace Engine
