#pragma once
#include "engine/datetime/date_time.h"

namespace Thornvale::Time {

// The answer of a server-time read: `Result` means something only when `IsSuccess`.
struct DateTimeRequest {
    Engine::DateTime Result;
    bool IsSuccess = false;

    static DateTimeRequest Success(Engine::DateTime result) { return {result, true}; }
    static DateTimeRequest Failed() { return {}; }
};

}  // namespace Thornvale::Time
