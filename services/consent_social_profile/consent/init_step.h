#pragma once
#include <memory>

#include "services/consent_social_profile/consent/base_step.h"

namespace UCM::Steps {

// The initialisation step: the region and the consent-form country list side by side, then the
// consent SDK's update unless the region plainly needs no form. Started first and awaited last.
class InitStep final : public BaseStep {
public:
    std::string_view TypeName() const override { return "InitStep"; }
    bool IsStepReadyToDo(const ConsentFlow& flow) const override;
    Engine::Task<void> DoStep(std::shared_ptr<ConsentFlow> flow) override;

    // Set when the step gave up on the SDK, so that a late answer is ignored.
    bool timedOut() const { return *timedOut_; }

private:
    std::shared_ptr<bool> timedOut_ = std::make_shared<bool>(false);
};

}  // namespace UCM::Steps
