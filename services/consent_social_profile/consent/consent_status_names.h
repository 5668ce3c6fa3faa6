#pragma once
#include <string>

#include "platform/consent/ump_consent.h"

namespace UCM {

// The consent status as the log names it ("Required").
inline std::string StatusName(int status) {
    if (status < 0 || status > 3) return std::to_string(status);
    return std::string(Platform::NameOf(static_cast<Platform::UmpConsentStatus>(status)));
}

}  // namespace UCM
