#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/boot/i_internet_connection_checker.h"
#include "platform/device/i_reachability.h"

namespace Bowfolk {

// Reachable by mobile data or by a local network counts as available.
class InternetConnectionChecker final : public IInternetConnectionChecker {
public:
    explicit InternetConnectionChecker(Engine::Injector& injector);
    explicit InternetConnectionChecker(std::shared_ptr<Platform::IReachability> reachability)
        : reachability_(std::move(reachability)) {}

    bool available() const override;

private:
    std::shared_ptr<Platform::IReachability> reachability_;
};

}  // namespace Bowfolk
