#pragma once
#include "services/consent_social_profile/consent/base_step.h"

namespace UCM::Steps {

// The privacy-options form the settings screen opens; one at a time across every caller.
class SettingsCmpStep final : public BaseStep {
public:
    std::string_view TypeName() const override { return "SettingsCmpStep"; }
    bool IsStepReadyToDo(const ConsentFlow& flow) const override;
    Engine::Task<void> DoStep(std::shared_ptr<ConsentFlow> flow) override;
};

}  // namespace UCM::Steps
