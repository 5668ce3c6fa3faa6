#pragma once
#include <functional>

namespace Bowfolk {

// The consent flow as the start-up sequence runs it (terms, consent management, tracking
// authorisation), bound by the consent module.
class IUserConsentManager {
public:
    virtual ~IUserConsentManager() = default;
    // Runs the flow and calls onFlowFinished once when it has finished; the start-up step
    // passes false as the flag.
    virtual void StartFlow(std::function<void()> onFlowFinished, bool flag) = 0;
};

}  // namespace Bowfolk
