#pragma once
// Field descriptions of engine components whose values live behind setters.
#include <string_view>

#include "engine/serialization/field_visitor.h"

namespace Engine::ComponentProperties {

// A value read through a getter and, when the visitor read something new, written through a
// setter, so every change still goes through the component's own bookkeeping.
template <typename T, typename Get, typename Set>
void Property(FieldVisitor& v, std::string_view name, Get get, Set set) {
    T value = get();
    const T before = value;
    v.Field(name, value);
    if (v.IsReading() && !(value == before)) set(value);
}

}  // namespace Engine::ComponentProperties
