#pragma once
#include <functional>
#include <string_view>

#include "services/consent_social_profile/consent/base_step.h"

namespace UCM {

// The tracking-authorisation status of the other mobile platform's prompt.
enum class ATTManagerAuthorizationStatus { NotDetermined = 0, Authorised = 1, Denied = 2, Restricted = 3 };
std::string_view NameOf(ATTManagerAuthorizationStatus status);

// On this platform there is no prompt: the status is Authorised at once.
void CheckATTStatus(const std::function<void(ATTManagerAuthorizationStatus)>& statusCallback);

}  // namespace UCM

namespace UCM::Steps {

// The tracking-authorisation step: never ready on this platform, and its work only says so.
class AttStep : public BaseStep {
public:
    std::string_view TypeName() const override { return "AttStep"; }
    bool IsStepReadyToDo(const ConsentFlow& flow) const override;
    Engine::Task<void> DoStep(std::shared_ptr<ConsentFlow> flow) override;

    // Not read on this platform.
    bool callAttOnlyOnDemand = false;
};

// The tracking-authorisation step with its own explanation first; the prompt runs only for an
// undetermined status, which this platform never has.
class PrewarmedAttStep final : public AttStep {
public:
    std::string_view TypeName() const override { return "PrewarmedAttStep"; }
    Engine::Task<void> DoStep(std::shared_ptr<ConsentFlow> flow) override;
};

}  // namespace UCM::Steps
