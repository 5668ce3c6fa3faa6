#pragma once
#include <string>
#include <string_view>

// The signals that mark the application's start-up, declared by CoreInstaller.
namespace Bowfolk {

// Fired once per run by AppRoot; the start-up sequence is bound to it.
struct StartApp {};

// Fired when the start-up sequence begins its technical initialisation.
struct TechnicalInitializationStart {};

// Fired as the last step of the start-up sequence.
struct TechnicalInitializationFinish {};

// One start-up step (consent, analytics services) has begun; StepName is "<step>_start".
struct TechnicalStepStart {
    TechnicalStepStart() = default;
    explicit TechnicalStepStart(std::string_view stepName) : StepName(std::string(stepName) + "_start") {}
    std::string StepName;
};

// One start-up step has finished; StepName is "<step>_finish".
struct TechnicalStepFinish {
    TechnicalStepFinish() = default;
    explicit TechnicalStepFinish(std::string_view stepName) : StepName(std::string(stepName) + "_finish") {}
    std::string StepName;
};

}  // namespace Bowfolk
