#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/math/layer_names.h"

namespace Engine {

// A set of layers as a 32-bit mask (bit n = layer n) for casts, collision filters and culling.
// Converts to and from int freely: data and casts give masks as plain integers.
class LayerMask {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    // Every layer but "Ignore Raycast" (the value -5 the game stores in its assets).
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    // Whether a plain mask holds the layer (0..31); false for any other index.
    static constexpr bool Contains(int mask, int layer) { return LayerMask(mask).Contains(layer); }

    constexpr LayerMask() = default;
    constexpr LayerMask(int value) : value_(value) {}  // NOLINT: implicit by design
    constexpr operator int() const { return value_; }  // NOLINT: implicit by design

    constexpr int value() const { return value_; }
    constexpr void SetValue(int v) { value_ = v; }
    // Whether layer (0..31) is in the mask; false for any other index.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(value_) >> layer) & 1u) != 0;
    }

    static int GetMask(const LayerNames& table, std::initializer_list<std::string_view> names) {
        return table.GetMask(names);
    }
    static int NameToLayer(const LayerNames& table, std::string_view name) { return table.NameToLayer(name); }
    static std::string_view LayerToName(const LayerNames& table, int layer) {
        return table.LayerToName(layer);
    }

private:
    int value_ = 0;
};

}  // namespace Engine
