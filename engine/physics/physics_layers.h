#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// The 32 named layers and which pairs of layers collide. The engine's built-in names are the
// defaults; a settings file may name the others and switch pairs off.
class PhysicsLayers {
public:
    static constexpr int Count = 32;

    PhysicsLayers();

    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed or out-of-range layer.
    const std::string& LayerToName(int layer) const;
    // The mask of the named layers; unknown names are skipped.
    int GetMask(std::initializer_list<std::string_view> names) const;
    void SetLayerName(int layer, std::string name);

    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // The layers that layer `layer` collides with.
    uint32_t CollisionMask(int layer) const;

    // Reads {"names": {"6": "Units", ...}, "ignore": [["Debris", "Debris"], ...]} over the
    // current values. A missing or broken file logs one line and changes nothing; returns success.
    bool LoadOverrides(const std::string& path);
    // The same from a document's text; `source` names it in the log lines.
    bool ApplyOverrides(std::string_view text, const std::string& source);

private:
    std::array<std::string, Count> names_;
    std::array<uint32_t, Count> collides_;
};

}  // namespace Engine
