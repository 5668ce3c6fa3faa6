#pragma once
#include <vector>

#include "engine/core/fwd.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
#include "engine/render/flat_geometry.h"

namespace Engine {

class Camera;
class FontLibrary;
class GlFlatDrawer;
class GlGlyphAtlas;
class GlTextureCache;
class Image;
class Text;
struct UiDrawItem;

// Draws the UI over the world in the draw list's order: world-space canvases first (depth-tested
// against the world), then camera canvases, then overlays on top. Images take their sprites from
// the texture cache, texts their glyphs from the atlas, laid out exactly as the measurer sized
// them; masks become scissor rectangles. Neighbouring items that share a texture and clip go out
// in one draw call.
class GlUiPass {
public:
    GlUiPass(GlFlatDrawer& drawer, GlTextureCache& textures, GlGlyphAtlas& glyphs, const FontLibrary& fonts)
        : drawer_(drawer), textures_(textures), glyphs_(glyphs), fonts_(fonts) {}

    void Draw(World& world, int width, int height);
    int itemCount() const { return items_; }
    int glyphCount() const { return glyphCount_; }

private:
    // What one draw call shares.
    struct State {
        unsigned int texture = 0;
        bool coverage = false;
        bool clipped = false;
        int scissor[4] = {0, 0, 0, 0};
        const Camera* camera = nullptr;  // null: pixel space
        bool operator==(const State& o) const;
    };
    void Queue(const State& state, FlatBatch& geometry);
    void Flush();
    void AddImage(const UiDrawItem& item, const Image& image, const State& base);
    void AddText(const UiDrawItem& item, const Text& text, const State& base, const Camera* camera);

    GlFlatDrawer& drawer_;
    GlTextureCache& textures_;
    GlGlyphAtlas& glyphs_;
    const FontLibrary& fonts_;
    Matrix4x4 pixelProjection_;
    State current_;
    FlatBatch pending_;
    int items_ = 0;
    int glyphCount_ = 0;
};

}  // namespace Engine
