/*
 * Does the edge arithmetic of grid rectangles: queries, containment, overlap and clamping. The
 * stored size may be negative, so the tests and ClampToBounds read the edges through xMin() to
 * yMax(), which put them in order first. Spans are half-open: the max edge lies one past the last
 * cell.
 */
#pragma once
#include "engine/math/mathf.h"
#include "engine/math/vector2_int.h"

namespace Engine {

// An axis-aligned rectangle on the integer grid by corner (x, y) and size.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(int x_, int y_, int w, int h) : x(x_), y(y_), width(w), height(h) {}
    constexpr RectInt(const Vector2Int& position, const Vector2Int& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    constexpr bool operator==(const RectInt& o) const = default;

    constexpr Vector2Int position() const { return {x, y}; }
    constexpr Vector2Int size() const { return {width, height}; }
    // Dividing by 2.0f keeps the half of an odd size: x = 0, width = 3 gives 1.5.
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // x = 5 with width = -3 gives edges 2 and 5.
    constexpr int xMin() const { return Mathf::Min(x, x + width); }
    constexpr int xMax() const { return Mathf::Max(x, x + width); }
    constexpr int yMin() const { return Mathf::Min(y, y + height); }
    constexpr int yMax() const { return Mathf::Max(y, y + height); }
    constexpr Vector2Int min() const { return {xMin(), yMin()}; }
    constexpr Vector2Int max() const { return {xMax(), yMax()}; }

    constexpr void SetMinMax(const Vector2Int& mn, const Vector2Int& mx) {
        x = mn.x, y = mn.y, width = mx.x - mn.x, height = mx.y - mn.y;
    }
    // Min edges inclusive, max edges exclusive: a 2x2 rectangle contains four cells.
    constexpr bool Contains(const Vector2Int& p) const {
        return p.x >= xMin() && p.y >= yMin() && p.x < xMax() && p.y < yMax();
    }
    // Strict comparisons keep neighbours apart: spans 0..2 and 2..4 share an edge but do not
    // overlap.
    constexpr bool Overlaps(const RectInt& o) const {
        return o.xMin() < xMax() && o.xMax() > xMin() && o.yMin() < yMax() && o.yMax() > yMin();
    }
    // Shrinks this rectangle to lie inside bounds.
    constexpr void ClampToBounds(const RectInt& bounds) {
        // All four edges are taken before any field is written, because xMin() and the others read
        // those fields. A span 12..15 against bounds 0..10 collapses to width 0 at 10.
        const int nx = Mathf::Clamp(xMin(), bounds.xMin(), bounds.xMax());
        const int ny = Mathf::Clamp(yMin(), bounds.yMin(), bounds.yMax());
        const int mx = Mathf::Clamp(xMax(), bounds.xMin(), bounds.xMax());
        const int my = Mathf::Clamp(yMax(), bounds.yMin(), bounds.yMax());
        x = nx, y = ny, width = mx - nx, height = my - ny;
    }
};

}  // namespace Engine
