#pragma once
#include <functional>

#include "framework/boot/i_user_consent_manager.h"

namespace Bowfolk {

// A consent flow with nothing to ask: it reports completion at once. Stands in until the
// consent module provides the real flow.
class ImmediateUserConsentManager final : public IUserConsentManager {
public:
    void StartFlow(std::function<void()> onFlowFinished, bool /*flag*/) override {
        if (onFlowFinished) onFlowFinished();
    }
};

}  // namespace Bowfolk
