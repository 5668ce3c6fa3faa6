#pragma once
// The engine's JSON value, forward-declared so headers can pass documents around without
// pulling in the whole of nlohmann; include <nlohmann/json.hpp> in the .cpp that works on one.
#include <nlohmann/json_fwd.hpp>

namespace Engine {

// A JSON value that keeps its members in insertion order (written documents keep visit order).
using Json = nlohmann::ordered_json;

}  // namespace Engine
