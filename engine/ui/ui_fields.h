#pragma once
// Field descriptions of the UI's value types, for the components' Visit functions.
#include "engine/serialization/engine_value_fields.h"
