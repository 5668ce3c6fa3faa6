#pragma once
#include <string_view>
#include <variant>

#include "engine/core/fwd.h"

namespace SlingshotGame {

// One value a designer tool gives a component's field: a flag, a count, a size or a reference to
// a scene object or to one of its components.
using FieldValue = std::variant<bool, int, float, Engine::Object*>;

// Sets the component's own field `name` through its field visitor, as data would: only a field of
// the value's kind (a reference to an object that carries the field's component type) takes it.
// False, changing nothing, when the component has no such field.
bool SetFieldByName(Engine::Component& target, std::string_view name, const FieldValue& value);

}  // namespace SlingshotGame
