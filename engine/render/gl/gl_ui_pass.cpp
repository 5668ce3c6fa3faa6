/*
 * Turns the UI's draw list into batches of triangles and sends them to the flat drawer. Draw
 * orders the items by canvas layer, works out a base State for each and passes it to AddImage or
 * AddText, which build geometry and hand it to Queue. Queue gathers geometry while the state stays
 * equal and calls Flush when it changes, which keeps the drawing order. Since current_ and
 * pending_ carry over from item to item, Draw resets the state before its loop and flushes after
 * it.
 */
#include "engine/render/gl/gl_ui_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_flat_drawer.h"
#include "engine/render/gl/gl_glyph_atlas.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/text/font_library.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/ui_geometry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

// How far from the viewer a canvas draws: world-space canvases first, overlays last.
int Layer(RenderMode mode) {
    switch (mode) {
        case RenderMode::WorldSpace:
            return 0;
        case RenderMode::ScreenSpaceCamera:
            return 1;
        case RenderMode::ScreenSpaceOverlay:
            return 2;
    }
    return 2;
}

// Null when the item has no canvas or its object carries no Canvas component; Draw then treats the
// item as an overlay in pixel space.
Canvas* RootOf(const UiDrawItem& item) {
    Canvas* c = item.canvas ? item.canvas->gameObject().GetComponent<Canvas>() : nullptr;
    return c ? &c->rootCanvas() : nullptr;
}

// The camera a world-space canvas is seen through: its event camera, else the main one.
const Camera* CameraFor(World& world, Canvas& root) {
    // The camera is looked up on the referenced component's object, so the reference may name
    // another component beside it. A null reference fails the cast and falls through to the main
    // camera.
    if (auto* component = dynamic_cast<const Component*>(root.worldCamera()))
        if (const auto* camera = component->gameObject().GetComponent<Camera>()) return camera;
    return Camera::main(world);
}

}  // namespace

// Scissor numbers count only while clipping is on, so unused ones never split a batch.
bool GlUiPass::State::operator==(const State& o) const {
    return texture == o.texture && coverage == o.coverage && clipped == o.clipped && camera == o.camera &&
           (!clipped || std::equal(scissor, scissor + 4, o.scissor));
}

void GlUiPass::Flush() {
    if (pending_.empty()) return;
    if (current_.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(current_.scissor[0], current_.scissor[1], current_.scissor[2], current_.scissor[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // Geometry with a camera is in world coordinates and goes through the view matrix, then the
    // projection; the rest is already in pixels.
    const Matrix4x4 mvp = current_.camera
                              ? current_.camera->projectionMatrix() * current_.camera->worldToCameraMatrix()
                              : pixelProjection_;
    if (current_.camera)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    drawer_.Draw(mvp, pending_.vertices, pending_.indices, current_.texture, Color::white(),
                 current_.coverage);
    pending_.vertices.clear();
    pending_.indices.clear();
}

void GlUiPass::Queue(const State& state, FlatBatch& geometry) {
    if (geometry.empty()) return;
    if (!(state == current_)) {
        // The pending geometry belongs to the old state, so it has to go out before current_ is
        // replaced.
        Flush();
        current_ = state;
    }
    // Each geometry numbers its vertices from 0, so indices shift by what is already pending:
    // after 4 vertices, 0, 1, 2 become 4, 5, 6.
    const auto base = static_cast<uint32_t>(pending_.vertices.size());
    pending_.vertices.insert(pending_.vertices.end(), geometry.vertices.begin(), geometry.vertices.end());
    for (const uint32_t i : geometry.indices) pending_.indices.push_back(base + i);
}

void GlUiPass::AddImage(const UiDrawItem& item, const Image& image, const State& base) {
    const auto& texture = textures_.Get(image.spriteName());
    FlatBatch geometry;
    std::optional<Vector2> size;
    // An unnamed image passes no size, so the white pixel's 1 by 1 is not taken for a sprite's
    // dimensions.
    if (!image.spriteName().empty())
        size = Vector2(static_cast<float>(texture.width), static_cast<float>(texture.height));
    UiGeometry::AppendImage(geometry, image, item.worldCorners, item.color, size);
    State state = base;
    state.texture = texture.id;
    Queue(state, geometry);
}

void GlUiPass::AddText(const UiDrawItem& item, const Text& text, const State& base, const Camera* camera) {
    if (!fonts_.available() || text.text().empty()) return;
    const RectTransform& rt = text.rectTransform();
    const Rect r = rt.rect();
    TextBlock block;
    block.fontName = text.fontName();
    block.fontSize = text.fontSize();
    block.lineSpacing = text.lineSpacing();
    block.richText = text.supportRichText();
    block.wrap = text.horizontalOverflow() == HorizontalWrapMode::Wrap;
    block.width = std::max(r.width, 0.0f);
    block.height = std::max(r.height, 0.0f);
    block.alignment = text.alignment();
    block.truncate = text.verticalOverflow() == VerticalWrapMode::Truncate;
    const TextLayoutResult laid = TextLayout::Layout(text.text(), block, fonts_);
    if (laid.glyphs.empty()) return;

    // Screen pixels per text unit, so glyphs are rasterised at the size they show.
    auto toScreen = [&](const Vector3& p) {
        if (!camera) return Vector2(p.x, p.y);
        const Vector3 s = camera->WorldToScreenPoint(p);
        return Vector2(s.x, s.y);
    };
    // Two points one text unit apart, measured on screen, give the scale, including the canvas's
    // and the camera's. The lower limit of 0.01 keeps the divisions by scale below finite when the
    // text collapses to nothing.
    const Vector2 a = toScreen(rt.TransformPoint({r.x, r.y, 0})),
                  b = toScreen(rt.TransformPoint({r.x, r.y + 1, 0}));
    const float scale = std::max(std::hypot(b.x - a.x, b.y - a.y), 0.01f);

    State state = base;
    state.coverage = true;
    FlatBatch geometry;
    for (const PlacedGlyph& g : laid.glyphs) {
        // A size 20 face at scale 2 is rasterised at 40 pixels; a glyph 24 pixels wide then spans
        // 24 / 2 = 12 text units.
        const int pixelSize =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(g.face.size) * scale)));
        const GlGlyphAtlas::Glyph& glyph = glyphs_.Get(g.face, pixelSize, g.codepoint);
        if (!glyph.texture) continue;
        // Glyphs gathered so far use the previous texture and are queued under it. Queue copies
        // them and leaves the batch as it was, so without the clearing they would be drawn twice.
        if (glyph.texture != state.texture) {
            Queue(state, geometry);
            geometry.vertices.clear();
            geometry.indices.clear();
            state.texture = glyph.texture;
        }
        // Text units from the rectangle's top-left, x right and y down.
        const float x0 = g.x + static_cast<float>(glyph.left) / scale;
        const float x1 = x0 + static_cast<float>(glyph.width) / scale;
        const float y0 = g.baseline - static_cast<float>(glyph.top) / scale;
        const float y1 = y0 + static_cast<float>(glyph.height) / scale;
        // The layout's y runs down from the top edge while the rectangle's runs up, hence yMax()
        // minus y.
        auto local = [&](float x, float y) { return rt.TransformPoint({r.x + x, r.yMax() - y, 0.0f}); };
        Color c = item.color;
        // A glyph's own colour replaces the item's, but the item's alpha still fades it: 0.5 times
        // 0.5 gives 0.25.
        if (g.color) c = Color(g.color->r, g.color->g, g.color->b, g.color->a * item.color.a);
        const auto baseIndex = static_cast<uint32_t>(geometry.vertices.size());
        // Atlas rows run top-down, so v0 is the glyph's top.
        geometry.vertices.push_back({local(x0, y1), {glyph.u0, glyph.v1}, c});
        geometry.vertices.push_back({local(x0, y0), {glyph.u0, glyph.v0}, c});
        geometry.vertices.push_back({local(x1, y0), {glyph.u1, glyph.v0}, c});
        geometry.vertices.push_back({local(x1, y1), {glyph.u1, glyph.v1}, c});
        geometry.indices.insert(geometry.indices.end(), {baseIndex, baseIndex + 1, baseIndex + 2, baseIndex,
                                                         baseIndex + 2, baseIndex + 3});
        ++glyphCount_;
    }
    Queue(state, geometry);
}

void GlUiPass::Draw(World& world, int width, int height) {
    // Reset before the early return, so a world without a UI system reports zero rather than the
    // last frame's counts.
    items_ = 0;
    glyphCount_ = 0;
    auto* ui = world.TryGetSystem<UiSystem>();
    if (!ui) return;
    std::vector<UiDrawItem> items = ui->CollectDrawList();
    // Each item with its root canvas's mode: the stable sort keeps the list's order within a mode.
    std::vector<std::pair<int, size_t>> order;
    std::vector<Canvas*> roots(items.size(), nullptr);
    for (size_t i = 0; i < items.size(); ++i) {
        roots[i] = RootOf(items[i]);
        order.emplace_back(roots[i] ? Layer(roots[i]->renderMode()) : 2, i);
    }
    // Layers 2, 0, 2, 1 for items 0 to 3 give the order 1, 3, 0, 2: items 0 and 2 keep their
    // places relative to each other.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    pixelProjection_ = Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height),
                                        -100000.0f, 100000.0f);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending keeps an opaque target opaque: source alpha 0.5
    // over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // World-space items are tested against the scene's depth but write none, so coplanar graphics
    // of one canvas do not hide each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    current_ = State{};
    for (const auto& [layer, index] : order) {
        const UiDrawItem& item = items[index];
        const Camera* camera = layer == 0 && roots[index] ? CameraFor(world, *roots[index]) : nullptr;
        // With neither an event camera nor a main one there is no view to draw through, so the
        // item is skipped and not counted.
        if (layer == 0 && !camera) continue;
        State base;
        base.camera = camera;
        // Clip rectangles are screen pixels on screen-space canvases; world-space ones are not clipped.
        if (item.clipped && !camera) {
            const Rect& c = item.clipRect;
            // Rounding outwards keeps partly covered edge pixels: 10.3 to 20.2 becomes 10 to 21, a
            // width of 11.
            const int x0 = static_cast<int>(std::floor(c.xMin())),
                      y0 = static_cast<int>(std::floor(c.yMin()));
            const int x1 = static_cast<int>(std::ceil(c.xMax())), y1 = static_cast<int>(std::ceil(c.yMax()));
            base.clipped = true;
            base.scissor[0] = x0;
            base.scissor[1] = y0;
            // An inverted rectangle becomes an empty one that clips everything; glScissor rejects
            // negative sizes.
            base.scissor[2] = std::max(0, x1 - x0);
            base.scissor[3] = std::max(0, y1 - y0);
        }
        ++items_;
        if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            AddText(item, *text, base, camera);
        } else if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            AddImage(item, *image, base);
        } else {
            // A graphic of the game's own kind draws its rectangle in its colour.
            FlatBatch geometry;
            FlatGeometry::AppendQuad(geometry, item.worldCorners, item.color);
            base.texture = textures_.white().id;
            Queue(base, geometry);
        }
    }
    // Sends the last batch, which no later state change would push out. The scissor test and depth
    // mask are then restored because both also limit later clears.
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace Engine
