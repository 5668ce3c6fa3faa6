#pragma once
#include "engine/core/generational_table.h"

namespace Engine {

class Object;

// Identifies one live object; a stale handle (its slot reused or freed) resolves to nothing.
using ObjectHandle = GenerationalKey;

// The generational slot table behind Ref<T>: destroyed objects read as empty.
using ObjectTable = GenerationalTable<Object>;

}  // namespace Engine
