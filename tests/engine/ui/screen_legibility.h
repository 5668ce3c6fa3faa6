#pragma once
// What a player can read on the drawn screen, worked out from the world's UI draw list the way
// the drawer paints it: every visible text's contrast against what is painted behind it (relative
// luminance contrast, WCAG's formula), and every text that another text or a picture drawn later
// covers in part. Texts wholly under a dimming or opaque picture count as hidden (a popup's shade
// over the menu) and are not read. Where nothing opaque is painted behind a text, the game's view
// shows through, so the text must hold against any grey from black to white.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/pixel_image.h"
#include "engine/render/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace ScreenLegibility {

// The least contrast a text needs (WCAG's level AA for body text).
inline constexpr float kMinimumContrast = 4.5f;

inline float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
// Relative luminance of an sRGB colour (alpha ignored).
inline float Luminance(const Engine::Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}
// From 1 (the same) to 21 (black on white).
inline float ContrastRatio(const Engine::Color& a, const Engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// `top` painted over an opaque `below`, as the drawer's blending does.
inline Engine::Color Over(const Engine::Color& top, const Engine::Color& below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + below.r * (1.0f - a), top.g * a + below.g * (1.0f - a),
            top.b * a + below.b * (1.0f - a), 1.0f};
}

// The sprites' pixels, found as the drawer finds them (<root>/, Textures/, Sprites/ + name + .png);
// a sprite with no file draws white, so it reads as white here too.
class SpritePixels {
public:
    explicit SpritePixels(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {}

    // The sprite's colour at (u, v) of its picture, both 0..1 from the bottom-left.
    Engine::Color At(const std::string& name, float u, float v) {
        const Engine::PixelImage* image = Find(name);
        if (!image || image->empty()) return Engine::Color::white();
        const int x =
            std::clamp(static_cast<int>(u * static_cast<float>(image->width())), 0, image->width() - 1);
        const int y = std::clamp(static_cast<int>((1.0f - v) * static_cast<float>(image->height())), 0,
                                 image->height() - 1);
        const Engine::Color32 p = image->GetPixel(x, y);
        return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
    }

private:
    const Engine::PixelImage* Find(const std::string& name) {
        if (name.empty()) return nullptr;
        auto it = images_.find(name);
        if (it == images_.end()) {
            std::optional<Engine::PixelImage> image;
            std::error_code ec;
            for (const char* folder : {"", "Textures/", "Sprites/"}) {
                const auto file = root_ / (std::string(folder) + name + ".png");
                if (std::filesystem::is_regular_file(file, ec)) {
                    image = Engine::PixelImage::ReadFile(file);
                    break;
                }
            }
            it = images_.emplace(name, std::move(image)).first;
        }
        return it->second ? &*it->second : nullptr;
    }

    std::filesystem::path root_;
    std::map<std::string, std::optional<Engine::PixelImage>> images_;
};

// An object's path from its root, for messages.
inline std::string PathOf(const Engine::GameObject& go) {
    std::string path = go.name();
    for (const Engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// One visible text as read.
struct Reading {
    std::string path;
    std::string text;        // without mark-up
    float contrast = 21.0f;  // the worst of its characters against what is painted behind them
    Engine::Color colour;    // the character colour and background that gave it
    Engine::Color background;
    // How much of the text shows through what is painted over it: 1 uncovered, 0 wholly hidden.
    float visibility = 1.0f;
    // The pictures painted over its characters, by path.
    std::vector<std::string> coveredBy;
};

// Something drawn over part of a visible text.
struct Overlap {
    std::string text;       // the covered text's path
    std::string coveredBy;  // the path of the text or picture over it
};

struct Inspection {
    std::vector<Reading> texts;   // the texts a player reads
    std::vector<Reading> shaded;  // texts under a shade or picture that lets half of them or less through
    std::vector<Overlap> overlaps;

    std::vector<Reading> Illegible(float minimum = kMinimumContrast) const {
        std::vector<Reading> low;
        for (const Reading& r : texts)
            if (r.contrast < minimum) low.push_back(r);
        return low;
    }
    const Reading* Find(std::string_view pathTail) const { return FindIn(texts, pathTail); }
    // A text drawn at all, read or shaded.
    const Reading* FindDrawn(std::string_view pathTail) const {
        const Reading* r = FindIn(texts, pathTail);
        return r ? r : FindIn(shaded, pathTail);
    }

private:
    static const Reading* FindIn(const std::vector<Reading>& list, std::string_view pathTail) {
        for (const Reading& r : list)
            if (r.path.ends_with(pathTail)) return &r;
        return nullptr;
    }
};

inline std::string Describe(const Engine::Color& c) {
    std::ostringstream out;
    out.precision(2);
    out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return out.str();
}
inline std::string Describe(const std::vector<Reading>& readings) {
    std::ostringstream out;
    out.precision(3);
    for (const Reading& r : readings)
        out << "  " << r.path << " \"" << r.text << "\": " << r.contrast << ":1, " << Describe(r.colour)
            << " on " << Describe(r.background) << "\n";
    return out.str();
}
inline std::string Describe(const std::vector<Overlap>& overlaps) {
    std::string out;
    for (const Overlap& o : overlaps) out += "  " + o.text + " is partly covered by " + o.coveredBy + "\n";
    return out;
}

namespace Detail {

// A picture or a text of the draw list as painted on a screen-space overlay canvas (screen pixels).
struct Painted {
    const Engine::Graphic* graphic = nullptr;
    const Engine::Image* image = nullptr;
    const Engine::Text* text = nullptr;
    std::array<Engine::Vector2, 4> corners{};  // bottom-left, top-left, top-right, bottom-right
    Engine::Color color;
    bool clipped = false;
    Engine::Rect clip;
};

inline float Cross(const Engine::Vector2& a, const Engine::Vector2& b, const Engine::Vector2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
inline bool Contains(const Painted& item, const Engine::Vector2& p) {
    if (item.clipped && !item.clip.Contains(p)) return false;
    // Inside the convex quad: on the same side of all four edges.
    bool negative = false, positive = false;
    for (size_t i = 0; i < 4; ++i) {
        const float c = Cross(item.corners[i], item.corners[(i + 1) % 4], p);
        negative = negative || c < 0.0f;
        positive = positive || c > 0.0f;
    }
    // A quad of no area (a badge scaled to nothing) paints nothing, though p is on all its edges.
    if (!negative && !positive) return false;
    return !(negative && positive);
}
inline Engine::Rect Bounds(const Painted& item) {
    float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
    for (const auto& c : item.corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    Engine::Rect r = Engine::Rect::MinMaxRect(x0, y0, x1, y1);
    if (item.clipped)
        r = Engine::Rect::MinMaxRect(
            std::max(r.xMin(), item.clip.xMin()), std::max(r.yMin(), item.clip.yMin()),
            std::min(r.xMax(), item.clip.xMax()), std::min(r.yMax(), item.clip.yMax()));
    return r;
}
// More than a hairline in common.
inline bool Intersect(const Engine::Rect& a, const Engine::Rect& b) {
    return std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) > 1.0f &&
           std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) > 1.0f;
}
inline bool Encloses(const Engine::Rect& outer, const Engine::Rect& inner) {
    return outer.xMin() <= inner.xMin() + 0.5f && outer.xMax() >= inner.xMax() - 0.5f &&
           outer.yMin() <= inner.yMin() + 0.5f && outer.yMax() >= inner.yMax() - 0.5f;
}

// The colour a picture paints at a screen point.
inline Engine::Color PaintAt(const Painted& item, const Engine::Vector2& p, SpritePixels& sprites) {
    const Engine::Image& image = *item.image;
    if (image.spriteName().empty()) return item.color;
    float u = 0.5f, v = 0.5f;
    // A stretched picture maps its rectangle onto the sprite; a sliced or tiled one shows the
    // sprite's middle behind its content.
    if (image.type() == Engine::ImageType::Simple || image.type() == Engine::ImageType::Filled) {
        const Engine::Vector2 origin = item.corners[0];
        const Engine::Vector2 across = item.corners[3] - origin, up = item.corners[1] - origin;
        const Engine::Vector2 d = p - origin;
        const float w2 = across.x * across.x + across.y * across.y, h2 = up.x * up.x + up.y * up.y;
        if (w2 > 0.0f) u = (d.x * across.x + d.y * across.y) / w2;
        if (h2 > 0.0f) v = (d.x * up.x + d.y * up.y) / h2;
    }
    return item.color * sprites.At(image.spriteName(), u, v);
}

// A character's box on the screen and its colour.
struct Glyph {
    Engine::Rect box;
    Engine::Color color;
};

inline std::vector<Glyph> Glyphs(const Painted& item, const Engine::IFontMetrics& fonts) {
    std::vector<Glyph> glyphs;
    const Engine::Text& text = *item.text;
    if (text.text().empty()) return glyphs;
    const Engine::RectTransform& rt = text.rectTransform();
    const Engine::Rect r = rt.rect();
    Engine::TextBlock block;
    block.fontName = text.fontName();
    block.fontSize = text.fontSize();
    block.lineSpacing = text.lineSpacing();
    block.richText = text.supportRichText();
    block.wrap = text.horizontalOverflow() == Engine::HorizontalWrapMode::Wrap;
    block.width = std::max(r.width, 0.0f);
    block.height = std::max(r.height, 0.0f);
    block.alignment = text.alignment();
    block.truncate = text.verticalOverflow() == Engine::VerticalWrapMode::Truncate;
    const Engine::TextLayoutResult laid = Engine::TextLayout::Layout(text.text(), block, fonts);
    for (const Engine::PlacedGlyph& g : laid.glyphs) {
        // The ink of a line: cap height above the baseline, descenders below, so the boxes of
        // two lines set one under the other do not touch.
        const float size = static_cast<float>(g.face.size);
        const float x0 = g.x, x1 = g.x + fonts.Advance(g.face, g.codepoint);
        const float top = g.baseline - 0.75f * size, bottom = g.baseline + 0.22f * size;
        const Engine::Vector3 a = rt.TransformPoint({r.x + x0, r.yMax() - bottom, 0.0f});
        const Engine::Vector3 b = rt.TransformPoint({r.x + x1, r.yMax() - top, 0.0f});
        Glyph glyph;
        glyph.box = Engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                             std::max(a.y, b.y));
        glyph.color = g.color ? Engine::Color(g.color->r, g.color->g, g.color->b, g.color->a * item.color.a)
                              : item.color;
        if (item.clipped && !item.clip.Contains(glyph.box.center())) continue;
        glyphs.push_back(glyph);
    }
    return glyphs;
}

}  // namespace Detail

// Reads the world's screen-space overlay canvases as the next frame paints them.
inline Inspection Inspect(const Engine::World& world, const Engine::IFontMetrics& fonts,
                          SpritePixels& sprites) {
    using Detail::Painted;
    Inspection result;
    auto* ui = const_cast<Engine::World&>(world).TryGetSystem<Engine::UiSystem>();
    if (!ui) return result;
    std::vector<Painted> painted;
    for (const Engine::UiDrawItem& item : ui->CollectDrawList()) {
        auto* canvas = item.canvas ? item.canvas->gameObject().GetComponent<Engine::Canvas>() : nullptr;
        if (!canvas || canvas->rootCanvas().renderMode() != Engine::RenderMode::ScreenSpaceOverlay) continue;
        Painted p;
        p.graphic = item.graphic;
        p.image = dynamic_cast<const Engine::Image*>(item.graphic);
        p.text = dynamic_cast<const Engine::Text*>(item.graphic);
        if (!p.image && !p.text) continue;
        for (size_t i = 0; i < 4; ++i) p.corners[i] = {item.worldCorners[i].x, item.worldCorners[i].y};
        p.color = item.color;
        p.clipped = item.clipped;
        p.clip = item.clipRect;
        painted.push_back(p);
    }

    // The glyphs of every text; a text whose every glyph lies under a later shade is hidden.
    struct Laid {
        size_t index;
        std::vector<Detail::Glyph> glyphs;
        Engine::Rect ink;
        bool hidden = false;
    };
    std::vector<Laid> laid;
    for (size_t i = 0; i < painted.size(); ++i) {
        if (!painted[i].text || painted[i].color.a < 0.02f) continue;
        Laid l{i, Detail::Glyphs(painted[i], fonts), {}, false};
        if (l.glyphs.empty()) continue;
        float x0 = l.glyphs[0].box.xMin(), x1 = l.glyphs[0].box.xMax(), y0 = l.glyphs[0].box.yMin(),
              y1 = l.glyphs[0].box.yMax();
        for (const auto& g : l.glyphs) {
            x0 = std::min(x0, g.box.xMin()), x1 = std::max(x1, g.box.xMax());
            y0 = std::min(y0, g.box.yMin()), y1 = std::max(y1, g.box.yMax());
        }
        l.ink = Engine::Rect::MinMaxRect(x0, y0, x1, y1);
        laid.push_back(std::move(l));
    }

    for (Laid& l : laid) {
        const Painted& text = painted[l.index];
        Reading reading;
        reading.path = PathOf(text.graphic->gameObject());
        reading.text = text.text->plainText();
        bool anyShown = false;
        reading.visibility = 0.0f;
        for (const Detail::Glyph& glyph : l.glyphs) {
            const Engine::Vector2 p = glyph.box.center();
            // How much of the glyph the pictures painted after it take away.
            float through = 1.0f;
            for (size_t j = l.index + 1; j < painted.size(); ++j)
                if (painted[j].image && Detail::Contains(painted[j], p)) {
                    const float alpha = std::clamp(Detail::PaintAt(painted[j], p, sprites).a, 0.0f, 1.0f);
                    through *= 1.0f - alpha;
                    const std::string cover = PathOf(painted[j].graphic->gameObject());
                    if (alpha >= 0.25f && std::find(reading.coveredBy.begin(), reading.coveredBy.end(),
                                                    cover) == reading.coveredBy.end())
                        reading.coveredBy.push_back(cover);
                }
            reading.visibility = std::max(reading.visibility, through);
            if (through <= 0.5f) continue;
            anyShown = true;
            // Against every grey the view behind could show; an opaque picture settles it.
            for (int step = 0; step <= 10; ++step) {
                const float grey = static_cast<float>(step) / 10.0f;
                Engine::Color below(grey, grey, grey, 1.0f);
                for (size_t j = 0; j < l.index; ++j)
                    if (painted[j].image && Detail::Contains(painted[j], p))
                        below = Over(Detail::PaintAt(painted[j], p, sprites), below);
                Engine::Color ink = Over(glyph.color, below);
                for (size_t j = l.index + 1; j < painted.size(); ++j)
                    if (painted[j].image && Detail::Contains(painted[j], p)) {
                        const Engine::Color paint = Detail::PaintAt(painted[j], p, sprites);
                        below = Over(paint, below);
                        ink = Over(paint, ink);
                    }
                const float contrast = ContrastRatio(ink, below);
                if (contrast < reading.contrast) {
                    reading.contrast = contrast;
                    reading.colour = glyph.color;
                    reading.background = below;
                }
            }
        }
        l.hidden = !anyShown;
        (l.hidden ? result.shaded : result.texts).push_back(reading);
    }

    // Overlaps among the visible texts, and pictures painted over part of one.
    for (const Laid& l : laid) {
        if (l.hidden) continue;
        const std::string path = PathOf(painted[l.index].graphic->gameObject());
        for (const Laid& other : laid) {
            if (other.hidden || other.index <= l.index || !Detail::Intersect(l.ink, other.ink)) continue;
            bool touching = false;
            for (const auto& a : l.glyphs)
                for (const auto& b : other.glyphs) touching = touching || Detail::Intersect(a.box, b.box);
            if (touching)
                result.overlaps.push_back({path, PathOf(painted[other.index].graphic->gameObject())});
        }
        for (size_t j = l.index + 1; j < painted.size(); ++j) {
            const Painted& cover = painted[j];
            if (!cover.image || cover.color.a < 0.25f) continue;
            const Engine::Rect box = Detail::Bounds(cover);
            // A shade over the whole text dims it (and was counted above); only part of it is a fault.
            if (!Detail::Intersect(box, l.ink) || Detail::Encloses(box, l.ink)) continue;
            bool touching = false;
            for (const auto& g : l.glyphs) touching = touching || Detail::Intersect(box, g.box);
            if (touching) result.overlaps.push_back({path, PathOf(cover.graphic->gameObject())});
        }
    }
    return result;
}

}  // namespace ScreenLegibility
