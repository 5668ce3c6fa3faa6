#pragma once
#include "services/consent_social_profile/consent/base_step.h"

namespace UCM::Steps {

// The terms and privacy step: the window, unless the current terms version was accepted before.
class GdprStep final : public BaseStep {
public:
    std::string_view TypeName() const override { return "GdprStep"; }
    bool IsStepReadyToDo(const ConsentFlow& flow) const override;
    Engine::Task<void> DoStep(std::shared_ptr<ConsentFlow> flow) override;
};

}  // namespace UCM::Steps
