#include "services/consent_social_profile/profile/login_platform.h"

namespace UserProfilePackage {

std::string_view PlatformName(Platform platform) {
    switch (platform) {
        case Platform::NotSet:
            return "NotSet";
        case Platform::Device:
            return "Device";
        case Platform::GooglePlay:
            return "GooglePlay";
        case Platform::AppleId:
            return "AppleId";
        case Platform::AppleGameCenter:
            return "AppleGameCenter";
        case Platform::Facebook:
            return "Facebook";
        case Platform::Telegram:
            return "Telegram";
    }
    return "Platform(unknown)";
}

}  // namespace UserProfilePackage
