/*
 * Keeps the table of 32 layer names and resolves names to indexes and bit masks by a linear search
 * over it.
 */
#include "engine/math/layer_names.h"

#include <cstdint>

#include "engine/log/log.h"

namespace Engine {

LayerNames::LayerNames() {
    ResetToDefaults();
}

void LayerNames::ResetToDefaults() {
    for (std::string& n : names_) n.clear();
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

// The view points into the table, so a later SetLayerName on that slot or ResetToDefaults can
// leave it stale.
std::string_view LayerNames::LayerToName(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return {};
    return names_[static_cast<size_t>(layer)];
}

int LayerNames::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    // With duplicate names the lowest index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

bool LayerNames::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("[LayerNames] Layer index {} is outside 0..31; name \"{}\" ignored", layer, name);
        return false;
    }
    names_[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

int LayerNames::GetMask(std::span<const std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // The unsigned 1u keeps the shift defined for layer 31; "Default" and "Water" give 1 | 16
        // = 17.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace Engine
