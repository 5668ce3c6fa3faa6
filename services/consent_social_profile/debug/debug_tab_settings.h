#pragma once
#include <string>
#include <vector>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::DebugPanel {

// The debug panel's tabs, in the order they are shown ("Settings/DebugTabSettings").
class DebugTabSettings {
public:
    std::vector<std::string> ids;

    void Visit(Engine::FieldVisitor& v) { v.Field("ids", ids); }
};

}  // namespace Thornvale::DebugPanel
