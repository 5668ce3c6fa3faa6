#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/cancellation_token.h"
#include "framework/boot/i_user_consent_manager.h"
#include "services/consent_social_profile/consent/att_step.h"
#include "services/consent_social_profile/consent/version_number.h"

namespace UCM {

struct ConsentFlow;
namespace Steps {
class BaseStep;
}

// Runs the consent flow at start-up: the initialisation step in the background, the configured
// steps one after another (terms window, consent form, tracking authorisation), then waits for
// the initialisation step and reports the end. It also serves the settings screen (the terms
// window again, the privacy-options form, whether that form's button shows). Its waits end with
// it.
class UserConsentManager final : public ::Bowfolk::IUserConsentManager {
public:
    static inline const VersionNumber UmpVersion{10, 3, 0};
    static inline const VersionNumber ManagerVersion{6, 2, 0};
    static constexpr const char* GdprLocalizationFileName = "UserConsentLocalization";

    // Throws std::runtime_error when the settings' step list is wrong.
    explicit UserConsentManager(std::shared_ptr<ConsentFlow> flow);
    ~UserConsentManager() override;
    UserConsentManager(const UserConsentManager&) = delete;
    UserConsentManager& operator=(const UserConsentManager&) = delete;

    // IUserConsentManager
    void StartFlow(std::function<void()> onFlowFinished, bool flag) override;
    bool NeedShowCmpButton() const override;
    Engine::Task<void> ShowTermsAndPrivacy(bool openedFromSettings, std::string languageCode) override;
    Engine::Task<void> ShowCmpFromSettings() override;

    bool GdprConsent() const;
    bool CmpIsReadyButNotShown() const;
    Engine::Task<void> TryShowCmpIfNeverShown();
    Engine::Task<void> ShowAtt();
    void CheckATTStatus(const std::function<void(ATTManagerAuthorizationStatus)>& statusCallback) const;
    bool IsIosAttVersion() const { return false; }
    void RemoveConsent();
    // Hands the terms consent to the services that follow the player's consent, and says which.
    static void ApplyServicesConsent(bool hasUserConsent);

    // Called after each step that ran, with its type name.
    std::function<void(const std::string&)> UcmStepFinishedCallback;

    const ConsentFlow& flow() const { return *flow_; }

private:
    static Engine::Task<void> RunFlow(std::shared_ptr<ConsentFlow> flow,
                                      std::shared_ptr<std::vector<std::shared_ptr<Steps::BaseStep>>> steps,
                                      std::shared_ptr<Steps::BaseStep> initStep,
                                      std::function<void(const std::string&)> stepFinished,
                                      std::function<void()> onFlowFinished);

    std::shared_ptr<ConsentFlow> flow_;
    std::shared_ptr<std::vector<std::shared_ptr<Steps::BaseStep>>> steps_;
    std::shared_ptr<Steps::BaseStep> initStep_;
    std::shared_ptr<Steps::BaseStep> settingsCmpStep_;
    std::shared_ptr<Steps::BaseStep> prewarmedAttStep_;
    Engine::CancellationTokenSource lifetime_;
};

}  // namespace UCM
