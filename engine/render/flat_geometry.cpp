/*
 * Turns quads, camera-facing squares and polylines into world-space triangles appended to a batch
 * the caller owns. Each builder takes the current vertex count as its base index, so shapes can
 * follow one another in the same batch without disturbing earlier ones. The billboard builder
 * works out four corners and hands them to the quad builder, while the line builder emits its own
 * strip of vertex pairs.
 */
#include "engine/render/flat_geometry.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {

void FlatGeometry::AppendQuad(FlatBatch& batch, const std::array<Vector3, 4>& corners, const Color& color,
                              bool flipX, bool flipY) {
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    // Flipping swaps UVs and leaves corners and winding alone: with flipX, u0 is 1 and u1 is 0.
    const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    batch.vertices.push_back({corners[0], {u0, v0}, color});
    batch.vertices.push_back({corners[1], {u0, v1}, color});
    batch.vertices.push_back({corners[2], {u1, v1}, color});
    batch.vertices.push_back({corners[3], {u1, v0}, color});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void FlatGeometry::AppendBillboard(FlatBatch& batch, const Vector3& center, float size, float rotationDegrees,
                                   const Color& color, const Vector3& cameraRight, const Vector3& cameraUp) {
    const float a = rotationDegrees * Mathf::Deg2Rad;
    // Halved because the axes run from the center to an edge: size 2 at 0 degrees gives c = 1 and
    // s = 0, so each edge lies one unit out.
    const float c = std::cos(a) * size * 0.5f, s = std::sin(a) * size * 0.5f;
    const Vector3 right = cameraRight * c + cameraUp * s;
    const Vector3 up = cameraUp * c - cameraRight * s;
    AppendQuad(batch, {center - right - up, center - right + up, center + right + up, center + right - up},
               color);
}

void FlatGeometry::AppendLine(FlatBatch& batch, std::span<const Vector3> points,
                              std::span<const float> widths, std::span<const Color> colors,
                              const Vector3& eye, bool loop) {
    const size_t n = points.size();
    if (n < 2) return;
    // A list shorter than the points repeats its last entry.
    auto widthAt = [&](size_t i) { return widths.empty() ? 0.1f : widths[std::min(i, widths.size() - 1)]; };
    auto colorAt = [&](size_t i) {
        return colors.empty() ? Color::white() : colors[std::min(i, colors.size() - 1)];
    };
    auto pointAt = [&](size_t i) { return points[i % n]; };
    // Each point gets a pair of vertices, spread across the line's direction there and across the
    // view, so the strip shows its full width from the eye.
    const size_t count = loop ? n + 1 : n;
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    // A loop of 4 points makes 5 pairs: the fifth repeats the first position but carries u = 1,
    // which a shared pair could not.
    for (size_t i = 0; i < count; ++i) {
        const Vector3 p = pointAt(i);
        Vector3 dir;
        // Inner and looped points take the direction between their two neighbours. Adding n before
        // subtracting 1 keeps the unsigned index from wrapping: at i = 0 it lands on the last
        // point.
        if (loop || (i > 0 && i + 1 < count))
            dir = pointAt(i + 1) - pointAt(i + n - 1);
        else if (i == 0)
            dir = pointAt(1) - p;
        else
            dir = p - pointAt(i - 1);
        Vector3 side = Vector3::Cross(dir, eye - p);
        // The cross product vanishes when the line points straight at the eye or the neighbours
        // coincide; the fallbacks keep normalized() from receiving a zero vector.
        if (side.sqrMagnitude() < 1e-12f) side = Vector3::Cross(dir, Vector3::up());
        if (side.sqrMagnitude() < 1e-12f) side = Vector3::right();
        side = side.normalized() * (widthAt(i % n) * 0.5f);
        const float u = static_cast<float>(i) / static_cast<float>(count - 1);
        const Color c = colorAt(i % n);
        batch.vertices.push_back({p - side, {u, 0.0f}, c});
        batch.vertices.push_back({p + side, {u, 1.0f}, c});
    }
    for (uint32_t i = 0; i + 1 < count; ++i) {
        // Segment i joins pair i to pair i + 1: with base 0, segment 1 uses 2, 3, 5 and 2, 5, 4.
        const uint32_t a = base + i * 2;
        batch.indices.insert(batch.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

}  // namespace Engine
