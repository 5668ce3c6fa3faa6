#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/serialization/json.h"

namespace Engine {

// What a document read from outside may hold. Past any of these it is refused like malformed
// text, so a planted or damaged file takes the reader's ordinary "unreadable" path instead of
// exhausting the stack, the memory or the frame.
struct JsonLimits {
    size_t maxBytes = size_t{64} << 20;
    // Objects and arrays open at once; the reader's own recursion stays far from the stack's end.
    int maxDepth = 256;
    // Values of every kind in the whole document, containers included.
    size_t maxValues = 1'000'000;
    // Off for files that hold secrets: an error then names the position and the kind of problem,
    // never text read there.
    bool quoteText = true;
};

// Parses JSON text within `limits`; on failure returns false and a short reason ("parse error at
// line 3, column 7: ..."), never throws. A name given twice keeps its first place and its last
// value, and building the document stays linear however wide its objects are.
bool ParseJson(std::string_view text, Json& out, std::string& error, const JsonLimits& limits = {});

// Dumps a value as text (indent < 0: one line), never throws: bad UTF-8 is replaced.
std::string DumpJson(const Json& value, int indent = 2);

}  // namespace Engine
