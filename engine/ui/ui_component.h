#pragma once
// What every UI component header needs: the registration macro and the field visitor.
#include "engine/core/component.h"
#if __has_include("engine/scene/component_registry.h")
#include "engine/scene/component_registry.h"
#else
#include <string_view>
#define BOWFOLK_COMPONENT(Type)                          \
public:                                                  \
    static constexpr std::string_view kTypeName = #Type; \
    const char* TypeName() const override { return #Type; }
#endif
#if __has_include("engine/serialization/field_visitor.h")
#define BOWFOLK_UI_FIELDS 1
#endif
