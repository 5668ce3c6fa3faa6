/*
 * Puts the manager's prefix before each message and hands it to the engine's log as info, warning
 * or error, keeping no state of its own.
 */
#include "services/consent_social_profile/consent/user_consent_log.h"

#include <string>

#include "engine/log/log.h"

namespace UCM {

void UserConsentLog::Log(std::string_view message) {
    Engine::Log::Info(std::string(kPrefix) + std::string(message));
}

void UserConsentLog::LogWarning(std::string_view message) {
    Engine::Log::Warning(std::string(kPrefix) + std::string(message));
}

void UserConsentLog::LogError(std::string_view message) {
    Engine::Log::Error(std::string(kPrefix) + std::string(message));
}

}  // namespace UCM
