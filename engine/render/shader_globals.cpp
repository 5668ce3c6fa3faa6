/*
 * Keeps a world's named colours and floats in two maps and resolves what a material sees, asking
 * the material's own values first and these maps second. The maps compare with a transparent less,
 * so a lookup by string_view builds no string; only the first insertion of a name does.
 */
#include "engine/render/shader_globals.h"

#include "engine/render/material.h"

namespace Engine {

void ShaderGlobals::SetColor(std::string_view name, const Color& value) {
    auto it = colors_.find(name);
    if (it == colors_.end())
        colors_.emplace(std::string(name), value);
    else
        it->second = value;
}

void ShaderGlobals::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end())
        floats_.emplace(std::string(name), value);
    else
        it->second = value;
}

std::optional<Color> ShaderGlobals::FindColor(std::string_view name) const {
    auto it = colors_.find(name);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

std::optional<float> ShaderGlobals::FindFloat(std::string_view name) const {
    auto it = floats_.find(name);
    if (it == floats_.end()) return std::nullopt;
    return it->second;
}

Color ShaderGlobals::ColorFor(const Material& material, std::string_view name) const {
    if (material.colors().contains(name)) return material.GetColor(name);
    if (auto global = FindColor(name)) return *global;
    // With neither a local nor a global value, the answer is the material's own for an unset name,
    // not the zero that GetColor here gives.
    return material.GetColor(name);
}

float ShaderGlobals::FloatFor(const Material& material, std::string_view name) const {
    if (material.floats().contains(name)) return material.GetFloat(name);
    if (auto global = FindFloat(name)) return *global;
    return material.GetFloat(name);
}

}  // namespace Engine
