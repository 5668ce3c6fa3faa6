/*
 * Holds a grid box as a corner and a size, and derives its ordered corners on demand. Contains and
 * ClampToBounds work from min() and max() and not from the raw fields, so they also accept
 * negative sizes.
 */
#pragma once
#include "engine/math/vector3.h"
#include "engine/math/vector3_int.h"

namespace Engine {

// An axis-aligned box on the integer grid by its minimum corner and size.
struct BoundsInt {
    Vector3Int position;
    Vector3Int size;

    constexpr BoundsInt() = default;
    constexpr BoundsInt(const Vector3Int& position_, const Vector3Int& size_)
        : position(position_), size(size_) {}
    constexpr BoundsInt(int x, int y, int z, int sx, int sy, int sz) : position(x, y, z), size(sx, sy, sz) {}

    constexpr bool operator==(const BoundsInt& o) const = default;

    // A negative size extends the box below position: position 5 with size -3 spans 2 to 5.
    constexpr Vector3Int min() const { return Vector3Int::Min(position, position + size); }
    constexpr Vector3Int max() const { return Vector3Int::Max(position, position + size); }
    constexpr Vector3 center() const {
        // Dividing by 2.0f keeps the half of an odd size: position 0 with size 3 has its centre at
        // 1.5.
        return {position.x + size.x / 2.0f, position.y + size.y / 2.0f, position.z + size.z / 2.0f};
    }
    constexpr void SetMinMax(const Vector3Int& mn, const Vector3Int& mx) {
        position = mn;
        size = mx - mn;
    }
    // Min faces inclusive, max faces exclusive.
    constexpr bool Contains(const Vector3Int& p) const {
        const Vector3Int mn = min(), mx = max();
        return p.x >= mn.x && p.y >= mn.y && p.z >= mn.z && p.x < mx.x && p.y < mx.y && p.z < mx.z;
    }
    // Shrinks this box to lie inside bounds.
    constexpr void ClampToBounds(const BoundsInt& bounds) {
        const Vector3Int bmn = bounds.min(), bmx = bounds.max();
        Vector3Int mn = min(), mx = max();
        // Boxes that do not overlap collapse onto the border: 0..2 clamped to 5..8 becomes 5..5,
        // which contains no cell.
        mn.Clamp(bmn, bmx);
        mx.Clamp(bmn, bmx);
        SetMinMax(mn, mx);
    }
};

}  // namespace Engine
