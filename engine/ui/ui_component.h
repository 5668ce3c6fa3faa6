#pragma once
// What every UI component header needs: the registration macro and the field-visitor hook.
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"
