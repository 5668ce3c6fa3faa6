#pragma once
#include <optional>
#include <string_view>

#include "engine/datetime/time_span.h"
#include "framework/services/i_time_service.h"

namespace Thornvale::Time {

// The time debug panel's text input and its offset buttons, apart from the panel's widgets.
namespace TimeDebugInput {

// Reads the input: "d:h:m" (three integers), "<n>d" days, "<n>h" hours, "<n>m" minutes, or a
// plain integer count of hours; blanks around and letter case are ignored, integers may carry a
// sign. Anything else, or a span too large to hold, gives no value.
std::optional<Engine::TimeSpan> TryParseTimeInput(std::string_view text);

// The add (+1) and subtract (-1) buttons: shifts the offset by direction x the input's hours.
// Returns false, changing nothing, when the input does not read.
bool ModifyOffset(ITimeService& timeService, std::string_view input, int direction);

}  // namespace TimeDebugInput

}  // namespace Thornvale::Time
