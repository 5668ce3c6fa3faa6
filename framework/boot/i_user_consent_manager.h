#pragma once
#include <functional>
#include <string>

#include "engine/routines/task.h"

namespace Bowfolk {

// The consent flow as the start-up sequence runs it (terms, consent management, tracking
// authorisation), bound by the consent module, and the two dialogs the settings reopen.
class IUserConsentManager {
public:
    virtual ~IUserConsentManager() = default;
    // Runs the flow and calls onFlowFinished once when it has finished; the start-up step
    // passes false as the flag.
    virtual void StartFlow(std::function<void()> onFlowFinished, bool flag) = 0;
    // Whether the settings offer the privacy options form: it is required, the consent service
    // started, the device is online and the form has been shown before.
    virtual bool NeedShowCmpButton() const = 0;
    // Opens the terms-and-privacy window; an empty language code means the device's.
    virtual Engine::Task<void> ShowTermsAndPrivacy(bool openedFromSettings, std::string languageCode) = 0;
    // The privacy options form from the settings; the task fails when the form cannot be shown.
    virtual Engine::Task<void> ShowCmpFromSettings() = 0;
};

}  // namespace Bowfolk
