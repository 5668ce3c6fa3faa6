#pragma once
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// The project's 32 layer names. The app owns one and fills it from the layer settings asset
// at start-up; physics, cameras and game code resolve layer names through it. Unfilled, it
// holds the built-in names that scenes and settings may rely on: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; other slots are unnamed.
class LayerNames {
public:
    static constexpr int kLayerCount = 32;

    LayerNames();

    // The name of a layer; empty for an unnamed slot or an index outside 0..31.
    std::string_view LayerToName(int layer) const;
    // The layer of a name (exact, case-sensitive); -1 when no layer has it or name is empty.
    int NameToLayer(std::string_view name) const;
    // Names one slot; an index outside 0..31 is logged and ignored (returns false).
    bool SetLayerName(int layer, std::string_view name);
    // Back to the built-in names.
    void ResetToDefaults();
    // The mask with the bit of every named layer set; unknown names add nothing.
    int GetMask(std::span<const std::string_view> names) const;
    int GetMask(std::initializer_list<std::string_view> names) const {
        return GetMask(std::span<const std::string_view>(names.begin(), names.size()));
    }

private:
    std::array<std::string, kLayerCount> names_;
};

}  // namespace Engine
