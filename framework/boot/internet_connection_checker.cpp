/*
 * Passes each query straight to the platform's reachability service, taken from the container or
 * handed in directly.
 */
#include "framework/boot/internet_connection_checker.h"

#include "engine/di/injector.h"

namespace Bowfolk {

InternetConnectionChecker::InternetConnectionChecker(Engine::Injector& injector)
    : reachability_(injector.Get<Platform::IReachability>()) {}

bool InternetConnectionChecker::available() const {
    return reachability_->IsReachable();
}

}  // namespace Bowfolk
