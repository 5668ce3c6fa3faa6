#pragma once
#include <cstdint>

namespace Ombrel::Social {

// Why the games service did not move an achievement.
enum class AchievementProgressionFailureReason : int32_t {
    None = 0,
    NotSupported = 1,
    AuthenticationFailed = 2,
    RequestFailed = 3,
};

// What an unlock, an increment or a set-steps request came to: the platform's refusals are
// results, never errors.
struct AchievementProgressionResult {
    bool Success = false;
    AchievementProgressionFailureReason FailureReason = AchievementProgressionFailureReason::None;

    static AchievementProgressionResult Successful() {
        return {true, AchievementProgressionFailureReason::None};
    }
    static AchievementProgressionResult Failed(AchievementProgressionFailureReason reason) {
        return {false, reason};
    }

    friend bool operator==(const AchievementProgressionResult&,
                           const AchievementProgressionResult&) = default;
};

}  // namespace Ombrel::Social
