#pragma once
#include <string>
#include <string_view>

#include "engine/serialization/json.h"

namespace Engine {

// Parses JSON text; on failure returns false and a short reason ("parse error at line 3,
// column 7: ..."), never throws.
bool ParseJson(std::string_view text, Json& out, std::string& error);

// Dumps a value as text (indent < 0: one line), never throws: bad UTF-8 is replaced.
std::string DumpJson(const Json& value, int indent = 2);

}  // namespace Engine
