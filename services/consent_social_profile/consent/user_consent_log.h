#pragma once
#include <string_view>

namespace UCM {

// The consent manager's log: every consent line carries the manager's prefix, so one search of
// the log shows the whole consent story of a run.
class UserConsentLog {
public:
    static constexpr std::string_view kPrefix = "[Ombrel User Consent Manager] ";

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};

}  // namespace UCM
