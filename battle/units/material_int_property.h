#pragma once
// Whole-number material properties ("_StencilRef") for the shock effects. The engine's material
// is gaining int properties; until a build has them they are kept as floats under the same name,
// which the GL backend ignores either way.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/render/material.h"

namespace Bowfolk {

inline constexpr std::string_view kStencilRefProperty = "_StencilRef";

template <typename M = Engine::Material>
void SetMaterialInt(M& material, std::string_view property, int32_t value) {
    if constexpr (requires { material.SetInt(property, value); })
        material.SetInt(property, value);
    else
        material.SetFloat(property, static_cast<float>(value));
}

template <typename M = Engine::Material>
int32_t GetMaterialInt(const M& material, std::string_view property) {
    if constexpr (requires { material.GetInt(property); })
        return material.GetInt(property);
    else
        return static_cast<int32_t>(std::lround(material.GetFloat(property)));
}

}  // namespace Bowfolk
