#pragma once
#include <memory>
#include <string_view>

#include "engine/routines/task.h"

namespace UCM {

struct ConsentFlow;
class UserConsentContext;

}  // namespace UCM

namespace UCM::Steps {

// One step of the consent flow: a ready test and the step's work, which waits by yielding once a
// frame and measures its time limits on the frame's unscaled time step.
class BaseStep {
public:
    virtual ~BaseStep() = default;
    // The step's type name, as the settings list it and the log says it.
    virtual std::string_view TypeName() const = 0;
    virtual bool IsStepReadyToDo(const ConsentFlow& flow) const = 0;
    virtual Engine::Task<void> DoStep(std::shared_ptr<ConsentFlow> flow) = 0;
};

// The step of that type name, or null for a name no step has.
std::unique_ptr<BaseStep> MakeStep(std::string_view typeName);

}  // namespace UCM::Steps
