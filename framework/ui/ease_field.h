#pragma once
#include <string_view>

#include "engine/serialization/field_visitor.h"
#include "engine/tween/easing.h"

namespace Thornvale::UI {

// Visits an ease as its name ("OutBack"), as templates spell it; an unknown name is reported
// and keeps the ease.
void VisitEase(Engine::FieldVisitor& v, std::string_view name, Engine::Ease& ease);

}  // namespace Thornvale::UI
