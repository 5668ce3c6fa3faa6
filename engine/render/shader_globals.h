#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/math/color.h"

namespace Engine {

class Material;

// Named colours and floats shared by every material of a world (fog, rim and shadow tints set by
// the scene each frame). A material's own value of the same name wins; otherwise it sees these.
// The GL backend reads the fog colour and depth; the rest is kept for the game and tests to read back.
class ShaderGlobals : public WorldSystem {
public:
    static constexpr std::string_view kFogColor = "_FogColor";
    // How far from the camera the fog reaches its full colour.
    static constexpr std::string_view kFogDepth = "_FogDepth";

    explicit ShaderGlobals(World& /*world*/) {}

    void SetColor(std::string_view name, const Color& value);
    void SetFloat(std::string_view name, float value);
    std::optional<Color> FindColor(std::string_view name) const;
    std::optional<float> FindFloat(std::string_view name) const;
    // Black with zero alpha and 0 when never set.
    Color GetColor(std::string_view name) const { return FindColor(name).value_or(Color(0, 0, 0, 0)); }
    float GetFloat(std::string_view name) const { return FindFloat(name).value_or(0.0f); }

    // What `material` sees under `name`: its own property when it set one, else the global one.
    Color ColorFor(const Material& material, std::string_view name) const;
    float FloatFor(const Material& material, std::string_view name) const;

    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace Engine
