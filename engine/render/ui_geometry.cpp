#include "engine/render/ui_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/image.h"

namespace Engine {
namespace {

// Where a ray from `c` (inside the unit square) leaves it.
Vector2 ExitPoint(const Vector2& c, float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    float t = Mathf::Infinity;
    if (dx > 1e-6f) t = std::min(t, (1.0f - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    if (!std::isfinite(t)) t = 0.0f;
    return {Mathf::Clamp01(c.x + dx * t), Mathf::Clamp01(c.y + dy * t)};
}

// A fan from `c` sweeping `sweep` radians from `start` (negative sweeps run clockwise), with the
// square's corners inside the sweep kept exact.
std::vector<Vector2> RadialFan(const Vector2& c, float start, float sweep) {
    std::vector<float> params;  // 0..1 along the sweep
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (Mathf::PI / 36.0f))));
    for (int i = 0; i <= steps; ++i) params.push_back(static_cast<float>(i) / static_cast<float>(steps));
    for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        const Vector2 d = corner - c;
        if (d.x * d.x + d.y * d.y < 1e-10f) continue;
        float rel = std::atan2(d.y, d.x) - start;
        const float turn = Mathf::PI * 2.0f;
        if (sweep >= 0.0f)
            rel = std::fmod(std::fmod(rel, turn) + turn, turn);
        else
            rel = -std::fmod(std::fmod(-rel, turn) + turn, turn);
        const float p = rel / sweep;
        if (p > 0.0f && p < 1.0f) params.push_back(p);
    }
    std::sort(params.begin(), params.end());
    std::vector<Vector2> polygon{c};
    for (const float p : params) polygon.push_back(ExitPoint(c, start + sweep * p));
    return polygon;
}

}  // namespace

std::vector<Vector2> UiGeometry::FillPolygon(const Image& image) {
    const std::vector<Vector2> whole{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    if (image.type() != ImageType::Filled) return whole;
    const float f = image.fillAmount();
    if (f <= 0.0f) return {};
    const int origin = image.fillOrigin();
    const float pi = Mathf::PI;
    const float direction = image.fillClockwise() ? -1.0f : 1.0f;
    switch (image.fillMethod()) {
        case FillMethod::Horizontal:
            // Origin 0 is the left edge, 1 the right.
            return origin == 1 ? std::vector<Vector2>{{1 - f, 0}, {1 - f, 1}, {1, 1}, {1, 0}}
                               : std::vector<Vector2>{{0, 0}, {0, 1}, {f, 1}, {f, 0}};
        case FillMethod::Vertical:
            // Origin 0 is the bottom edge, 1 the top.
            return origin == 1 ? std::vector<Vector2>{{0, 1 - f}, {0, 1}, {1, 1}, {1, 1 - f}}
                               : std::vector<Vector2>{{0, 0}, {0, f}, {1, f}, {1, 0}};
        case FillMethod::Radial90: {
            // Around a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
            static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const int o = ((origin % 4) + 4) % 4;
            const float first = pi * 0.5f * static_cast<float>(-o) + (direction < 0 ? pi * 0.5f : 0.0f);
            return RadialFan(corners[o], first, direction * f * pi * 0.5f);
        }
        case FillMethod::Radial180: {
            // Around the middle of an edge: 0 bottom, 1 left, 2 top, 3 right.
            static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float facing[4] = {pi * 0.5f, 0.0f, -pi * 0.5f, pi};
            const int o = ((origin % 4) + 4) % 4;
            const float first = facing[o] - direction * pi * 0.5f;
            return RadialFan(centres[o], first, direction * f * pi);
        }
        case FillMethod::Radial360: {
            // From an edge's middle round the centre: 0 bottom, 1 right, 2 top, 3 left.
            static const float starts[4] = {-pi * 0.5f, 0.0f, pi * 0.5f, pi};
            const int o = ((origin % 4) + 4) % 4;
            if (f >= 1.0f) return whole;
            return RadialFan({0.5f, 0.5f}, starts[o], direction * f * pi * 2.0f);
        }
    }
    return whole;
}

void UiGeometry::AppendImage(FlatBatch& batch, const Image& image, const std::array<Vector3, 4>& corners,
                             const Color& color, std::optional<Vector2> textureSize) {
    std::array<Vector3, 4> c = corners;
    if (image.preserveAspect() && textureSize && textureSize->x > 0 && textureSize->y > 0) {
        // Fit the sprite inside the rectangle, centred.
        const Vector3 across = c[3] - c[0], up = c[1] - c[0];
        const float w = across.magnitude(), h = up.magnitude();
        if (w > 0 && h > 0) {
            const float want = textureSize->x / textureSize->y;
            float sx = 1.0f, sy = 1.0f;
            if (w / h > want)
                sx = want * h / w;
            else
                sy = (w / want) / h;
            const Vector3 o = c[0] + across * ((1 - sx) * 0.5f) + up * ((1 - sy) * 0.5f);
            c = {o, o + up * sy, o + up * sy + across * sx, o + across * sx};
        }
    }
    const std::vector<Vector2> polygon = FillPolygon(image);
    if (polygon.size() < 3) return;
    const Vector3 across = c[3] - c[0], up = c[1] - c[0];
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    for (const Vector2& p : polygon) batch.vertices.push_back({c[0] + across * p.x + up * p.y, p, color});
    // A fan from the first point covers both the quads and the radial fills.
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i)
        batch.indices.insert(batch.indices.end(), {base, base + i, base + i + 1});
}

}  // namespace Engine
