/*
 * Gives each small value type one VisitValue overload that serves reading, writing and describing
 * alike, with the visitor deciding the direction. Most pass their members by reference, so a
 * reading visitor fills them directly. Types reached through accessors go through local copies and
 * are assigned back only when reading. If the visitor declines the object or list, the value is
 * left untouched and no matching end call is made. The quoted names are the stored keys, so
 * changing one breaks existing data.
 */
#pragma once
// Field descriptions of the engine's small value types: each is an object of its public
// members (the layer mask holds its mask as "value"). They live in namespace Engine so that
// argument lookup finds them next to the types.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/bounds.h"
#include "engine/math/bounds_int.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/layer_mask.h"
#include "engine/math/rect.h"
#include "engine/math/rect_int.h"
#include "engine/math/vector2.h"
#include "engine/math/vector2_int.h"
#include "engine/math/vector3_int.h"
#include "engine/math/vector4.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

// A curve is the list of its keys, each with its time, value and tangents.
inline void VisitValue(FieldVisitor& v, std::string_view name, AnimationCurve& curve) {
    // Works on a copy of the keys; the curve changes only through SetKeys at the end.
    std::vector<Keyframe> keys = curve.keys();
    size_t count = keys.size();
    if (!v.BeginList(name, count)) return;
    // When reading, the count now holds the stored length, so the old keys are dropped and the
    // list is sized to it. With 2 keys in the curve and 5 stored, five default keys are made and
    // then filled.
    if (v.IsReading()) keys.assign(count, Keyframe{});
    for (Keyframe& key : keys) {
        // A declined entry is skipped but keeps its slot, as a default key when reading, so the
        // later entries stay in step with the list.
        if (!v.BeginObject({}, {"Keyframe"})) continue;
        v.Float("time", key.time, nullptr);
        v.Float("value", key.value, nullptr);
        v.Float("inTangent", key.inTangent, nullptr);
        v.Float("outTangent", key.outTangent, nullptr);
        v.EndObject();
    }
    v.EndList();
    // Set in one go after the list is closed, so the curve never holds half-read keys.
    if (v.IsReading()) curve.SetKeys(std::move(keys));
}

// The pattern for the plain types below: open an object under the type's name, visit each member,
// close it. The null tag means a bare number with no special kind.
inline void VisitValue(FieldVisitor& v, std::string_view name, Vector2& p) {
    if (!v.BeginObject(name, {"Vector2"})) return;
    v.Float("x", p.x, nullptr);
    v.Float("y", p.y, nullptr);
    v.EndObject();
}

inline void VisitValue(FieldVisitor& v, std::string_view name, Vector2Int& p) {
    if (!v.BeginObject(name, {"Vector2Int"})) return;
    v.Int32("x", p.x, nullptr);
    v.Int32("y", p.y, nullptr);
    v.EndObject();
}

inline void VisitValue(FieldVisitor& v, std::string_view name, Vector3Int& p) {
    if (!v.BeginObject(name, {"Vector3Int"})) return;
    v.Int32("x", p.x, nullptr);
    v.Int32("y", p.y, nullptr);
    v.Int32("z", p.z, nullptr);
    v.EndObject();
}

inline void VisitValue(FieldVisitor& v, std::string_view name, Vector4& p) {
    if (!v.BeginObject(name, {"Vector4"})) return;
    v.Float("x", p.x, nullptr);
    v.Float("y", p.y, nullptr);
    v.Float("z", p.z, nullptr);
    v.Float("w", p.w, nullptr);
    v.EndObject();
}

// Shares its keys with Color32 but stores floats, so the numbers of one do not fit the other.
inline void VisitValue(FieldVisitor& v, std::string_view name, Color& c) {
    if (!v.BeginObject(name, {"Color"})) return;
    v.Float("r", c.r, nullptr);
    v.Float("g", c.g, nullptr);
    v.Float("b", c.b, nullptr);
    v.Float("a", c.a, nullptr);
    v.EndObject();
}

// Channels are whole numbers from 0 to 255, the range of a byte.
inline void VisitValue(FieldVisitor& v, std::string_view name, Color32& c) {
    if (!v.BeginObject(name, {"Color32"})) return;
    v.UInt8("r", c.r, nullptr);
    v.UInt8("g", c.g, nullptr);
    v.UInt8("b", c.b, nullptr);
    v.UInt8("a", c.a, nullptr);
    v.EndObject();
}

// Stored as x, y, width and height, not as two corners.
inline void VisitValue(FieldVisitor& v, std::string_view name, Rect& r) {
    if (!v.BeginObject(name, {"Rect"})) return;
    v.Float("x", r.x, nullptr);
    v.Float("y", r.y, nullptr);
    v.Float("width", r.width, nullptr);
    v.Float("height", r.height, nullptr);
    v.EndObject();
}

inline void VisitValue(FieldVisitor& v, std::string_view name, RectInt& r) {
    if (!v.BeginObject(name, {"RectInt"})) return;
    v.Int32("x", r.x, nullptr);
    v.Int32("y", r.y, nullptr);
    v.Int32("width", r.width, nullptr);
    v.Int32("height", r.height, nullptr);
    v.EndObject();
}

// A box is seen by its centre and full size; the extents follow from the size.
inline void VisitValue(FieldVisitor& v, std::string_view name, Bounds& b) {
    if (!v.BeginObject(name, {"Bounds"})) return;
    // Copies, because the box is reached through accessors. A size of 4 along an axis means
    // extents of 2, so storing half sizes here would halve or double existing boxes.
    Vector3 center = b.center();
    Vector3 size = b.size();
    VisitValue(v, "center", center);
    VisitValue(v, "size", size);
    // Rebuilt only when reading, so that writing or describing never alters the box.
    if (v.IsReading()) b = Bounds(center, size);
    v.EndObject();
}

inline void VisitValue(FieldVisitor& v, std::string_view name, BoundsInt& b) {
    if (!v.BeginObject(name, {"BoundsInt"})) return;
    // Both members are passed by reference, so nothing is assigned back. This is no template: the
    // overloads it calls must be declared above it.
    VisitValue(v, "position", b.position);
    VisitValue(v, "size", b.size);
    v.EndObject();
}

// Stored as one number with a bit per layer: bits 0 and 3 set give 1 + 8 = 9.
inline void VisitValue(FieldVisitor& v, std::string_view name, LayerMask& mask) {
    if (!v.BeginObject(name, {"LayerMask"})) return;
    int32_t value = mask.value();
    v.Int32("value", value, nullptr);
    if (v.IsReading()) mask.SetValue(value);
    v.EndObject();
}

}  // namespace Engine
