#include "framework/boot/internet_connection_checker.h"

#include "engine/di/injector.h"

namespace Bowfolk {

InternetConnectionChecker::InternetConnectionChecker(Engine::Injector& injector)
    : reachability_(injector.Get<StandIns::INetworkReachability>()) {}

bool InternetConnectionChecker::available() const {
    return reachability_->internetReachability() != StandIns::NetworkReachability::NotReachable;
}

}  // namespace Bowfolk
