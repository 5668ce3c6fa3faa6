#pragma once
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "framework/commands/lockable_command.h"

namespace Bowfolk {

// A step's name as a template argument: PendingStartupStep<"LockAnalyticsCommand">.
template <size_t N>
struct StepName {
    constexpr StepName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
    char text[N];
};

// A place of the start-up sequence whose real command a higher layer binds into it
// (Thornvale::Core::BindCommandReplacement), or will once its subsystem exists. Left empty, the
// place goes on at once; the sequence's log lines call it by the step's name.
template <StepName Name>
class PendingStartupStep final : public Thornvale::Core::LockableCommand {
public:
    static constexpr std::string_view kCommandName = Name.view();

protected:
    void Execute() override {}
};

}  // namespace Bowfolk
