#pragma once
#include <cstdint>
#include <string>

#include "engine/serialization/json.h"

namespace Platform::StandInOverrides {

// The optional fields of a stand-in's override file (<data dir>/<service>.json): a field that is
// absent keeps the value it had; one of the wrong kind is a problem the caller reports in one
// line, and the whole file is then left out.

inline bool ReadBool(const Engine::Json& document, const char* name, bool& out, std::string& problem) {
    const auto at = document.find(name);
    if (at == document.end()) return true;
    if (!at->is_boolean()) {
        problem = std::string(name) + " is not true or false";
        return false;
    }
    out = at->get<bool>();
    return true;
}

// Nobody waits longer than a million frames for an answer; a larger number is a typing slip.
inline constexpr int64_t kMaxFrames = 1'000'000;

inline bool ReadFrames(const Engine::Json& document, const char* name, int32_t& out, std::string& problem) {
    const auto at = document.find(name);
    if (at == document.end()) return true;
    if (!at->is_number_integer() || at->get<int64_t>() < 0 || at->get<int64_t>() > kMaxFrames) {
        problem = std::string(name) + " is not a whole number of frames from 0 to 1000000";
        return false;
    }
    out = static_cast<int32_t>(at->get<int64_t>());
    return true;
}

inline bool ReadText(const Engine::Json& document, const char* name, std::string& out, std::string& problem) {
    const auto at = document.find(name);
    if (at == document.end()) return true;
    if (!at->is_string()) {
        problem = std::string(name) + " is not a text";
        return false;
    }
    out = at->get<std::string>();
    return true;
}

}  // namespace Platform::StandInOverrides
