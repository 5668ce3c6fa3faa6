#pragma once
#include "services/consent_social_profile/consent/base_step.h"

namespace UCM::Steps {

// The consent form step: waits for the initialisation step's answer, then loads and shows the
// consent SDK's form when the answer is that consent is required.
class CmpStep final : public BaseStep {
public:
    std::string_view TypeName() const override { return "CmpStep"; }
    bool IsStepReadyToDo(const ConsentFlow& flow) const override;
    Engine::Task<void> DoStep(std::shared_ptr<ConsentFlow> flow) override;
};

}  // namespace UCM::Steps
