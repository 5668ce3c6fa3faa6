#pragma once
#include <functional>
#include <string>

#include "engine/log/log.h"
#include "framework/boot/i_user_consent_manager.h"

namespace Bowfolk {

// A consent flow with nothing to ask: it reports completion at once, offers no privacy options
// and its terms window closes as soon as it opens. Stands in until the consent module provides
// the real flow.
class ImmediateUserConsentManager final : public IUserConsentManager {
public:
    void StartFlow(std::function<void()> onFlowFinished, bool /*flag*/) override {
        if (onFlowFinished) onFlowFinished();
    }
    bool NeedShowCmpButton() const override { return false; }
    Engine::Task<void> ShowTermsAndPrivacy(bool openedFromSettings, std::string /*languageCode*/) override {
        Engine::Log::Info("[ImmediateUserConsentManager] Terms and privacy shown ({}); nothing to ask",
                          openedFromSettings ? "from the settings" : "at start-up");
        co_return;
    }
    Engine::Task<void> ShowCmpFromSettings() override { co_return; }
};

}  // namespace Bowfolk
