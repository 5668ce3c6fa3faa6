#pragma once
// Field descriptions of the UI's value types, for the components' Visit functions.
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

inline void VisitValue(FieldVisitor& v, std::string_view name, Vector2& p) {
    if (!v.BeginObject(name, {"Vector2"})) return;
    v.Float("x", p.x, nullptr);
    v.Float("y", p.y, nullptr);
    v.EndObject();
}

inline void VisitValue(FieldVisitor& v, std::string_view name, Color& c) {
    if (!v.BeginObject(name, {"Color"})) return;
    v.Float("r", c.r, nullptr);
    v.Float("g", c.g, nullptr);
    v.Float("b", c.b, nullptr);
    v.Float("a", c.a, nullptr);
    v.EndObject();
}

}  // namespace Engine
