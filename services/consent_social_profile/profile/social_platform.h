#pragma once
#include <string>

#include "services/consent_social_profile/profile/login_platform.h"

namespace UserProfilePackage {

// A source of the player's identity besides the device (a games service, a social network).
class ISocialPlatform {
public:
    virtual ~ISocialPlatform() = default;
    // True, with the player's id on the platform, when one is known.
    virtual bool TryGetId(std::string& id) = 0;
    virtual Platform GetPlatform() const = 0;
};

}  // namespace UserProfilePackage
