#pragma once
#include <cstdint>
#include <string_view>

namespace UserProfilePackage {

// The platforms a player can be known by on the profile backend. The numbers are those of the
// protocol's DtoIdentity.Platform, so a platform converts to it and back by number.
enum class Platform : int32_t {
    NotSet = 0,
    Device = 1,
    GooglePlay = 2,
    AppleId = 3,
    AppleGameCenter = 4,
    Facebook = 5,
    Telegram = 6,
};

// The enumerator's name ("Device"); "Platform(unknown)" for a number this build does not know.
std::string_view PlatformName(Platform platform);

}  // namespace UserProfilePackage
