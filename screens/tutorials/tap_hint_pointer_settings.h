#pragma once
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// The tap pointer's data, loaded as the settings asset "Settings/TapHintPointerSettings": the
// template the TapHintPointerFactory makes pointers from.
class TapHintPointerSettings {
public:
    std::string TapHintPointerPrefab;

    void Visit(Engine::FieldVisitor& v) { v.Field("TapHintPointerPrefab", TapHintPointerPrefab); }
};

}  // namespace Bowfolk
