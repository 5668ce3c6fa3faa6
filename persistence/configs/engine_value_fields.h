#pragma once
// Field descriptions of engine value types as configs read them: the engine's own, plus the
// gradient, whose key lists are config arrays.
#include <string_view>
#include <vector>

#include "engine/math/gradient.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/configs/config_array.h"

namespace Engine {

inline void VisitValue(FieldVisitor& v, std::string_view name, GradientAlphaKey& key) {
    if (!v.BeginObject(name, {"GradientAlphaKey"})) return;
    v.Float("alpha", key.alpha, nullptr);
    v.Float("time", key.time, nullptr);
    v.EndObject();
}

inline void VisitValue(FieldVisitor& v, std::string_view name, GradientColorKey& key) {
    if (!v.BeginObject(name, {"GradientColorKey"})) return;
    VisitValue(v, "color", key.color);
    v.Float("time", key.time, nullptr);
    v.EndObject();
}

inline constexpr EnumEntry kGradientModeNames[] = {{"Blend", 0}, {"Fixed", 1}, {"PerceptualBlend", 2}};
constexpr EnumNames FieldEnumNames(GradientMode) {
    return {"GradientMode", kGradientModeNames};
}

// The key lists are arrays: a fill replaces them rather than appending.
inline void VisitValue(FieldVisitor& v, std::string_view name, Gradient& g) {
    if (!v.BeginObject(name, {"Gradient"})) return;
    std::vector<GradientAlphaKey> alphaKeys = g.alphaKeys();
    std::vector<GradientColorKey> colorKeys = g.colorKeys();
    GradientMode mode = g.mode();
    Thornvale::Configs::VisitArray(v, "alphaKeys", alphaKeys);
    Thornvale::Configs::VisitArray(v, "colorKeys", colorKeys);
    VisitValue(v, "mode", mode);
    if (v.IsReading()) {
        g.SetKeys(std::move(colorKeys), std::move(alphaKeys));
        g.SetMode(mode);
    }
    v.EndObject();
}

}  // namespace Engine
