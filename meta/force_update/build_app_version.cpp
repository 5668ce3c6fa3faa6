/*
 * Reports the app identity's version constant as the version of the running build.
 */
#include "meta/force_update/build_app_version.h"

#include "bowfolk_app_identity.h"

namespace Thornvale::ForceUpdate {

std::string BuildAppVersion::Current() const {
    return ::Bowfolk::AppIdentity::kVersion;
}

}  // namespace Thornvale::ForceUpdate
