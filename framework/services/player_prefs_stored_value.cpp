/*
 * Writes the error lines for stored values that cannot be read or whose type is unsupported;
 * neither function returns anything. With an empty fullKey, the second line carries the error text
 * alone.
 */
#include "framework/services/player_prefs_stored_value.h"

#include "engine/log/log.h"

namespace Thornvale::Utils::Detail {

void LogUnreadableStoredValue(std::string_view typeName, std::string_view fullKey, std::string_view error) {
    Engine::Log::Error("Failed to convert type {} to string", typeName);
    if (fullKey.empty())
        Engine::Log::Error("[PlayerPrefsStoredValue] {}", error);
    else
        Engine::Log::Error("[PlayerPrefsStoredValue] {} under {}; using the default", error, fullKey);
}

void LogUnsupportedStoredValue(std::string_view typeName) {
    Engine::Log::Error("{} is not supported in PlayerPrefsStoredValue", typeName);
}

}  // namespace Thornvale::Utils::Detail
