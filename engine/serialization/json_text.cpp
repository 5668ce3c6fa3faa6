#include "engine/serialization/json_text.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {
// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the log line already
// has our own tag, so keep only the reason.
std::string Reason(const std::exception& e) {
    std::string text = e.what();
    if (!text.empty() && text.front() == '[') {
        const size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}
}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error) {
    try {
        out = Json::parse(text.begin(), text.end());
        error.clear();
        return true;
    } catch (const std::exception& e) {
        error = Reason(e);
        return false;
    }
}

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Engine
