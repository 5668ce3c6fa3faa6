#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/routines/cancellation_token.h"
#include "engine/routines/task.h"
#include "services/consent_social_profile/contracts/achievement_progression_result.h"
#include "services/consent_social_profile/contracts/social_achievement.h"

namespace Ombrel::Social {

// Platform sign-in and platform achievements. Every operation that talks to the platform
// completes later, from the platform's answer; a refusal is a result (false, a failed
// AchievementProgressionResult, an empty list), never an error. A cancelled operation ends
// cancelled and an answer arriving after it is ignored. The game passes no cancellation.
class ISocialService {
public:
    virtual ~ISocialService() = default;

    virtual bool IsAuthenticated() const = 0;
    // Sign-in without any user interface; true when the player is signed in afterwards.
    virtual Engine::Task<bool> SilentSignInAsync(Engine::CancellationToken cancellationToken = {}) = 0;
    // Sign-in that may ask the player.
    virtual Engine::Task<bool> SignInAsync(Engine::CancellationToken cancellationToken = {}) = 0;
    virtual std::string GetUserDisplayName() const = 0;
    virtual std::string GetUserId() const = 0;
    // Opens the platform's achievements screen and returns at once.
    virtual void ShowAchievementUI() = 0;
    virtual Engine::Task<std::vector<SocialAchievement>> LoadAchievementsAsync(
        Engine::CancellationToken cancellationToken = {}) = 0;
    virtual Engine::Task<AchievementProgressionResult> SetAchievementStepsAtLeastAsync(
        std::string achievementId, int32_t steps, Engine::CancellationToken cancellationToken = {}) = 0;
    virtual Engine::Task<void> IncrementAchievementAsync(
        std::string achievementId, int32_t steps, Engine::CancellationToken cancellationToken = {}) = 0;
    virtual Engine::Task<AchievementProgressionResult> TryIncrementAchievementAsync(
        std::string achievementId, int32_t steps, Engine::CancellationToken cancellationToken = {}) = 0;
    virtual Engine::Task<void> UnlockAchievementAsync(std::string achievementId,
                                                      Engine::CancellationToken cancellationToken = {}) = 0;
    virtual Engine::Task<AchievementProgressionResult> TryUnlockAchievementAsync(
        std::string achievementId, Engine::CancellationToken cancellationToken = {}) = 0;
};

}  // namespace Ombrel::Social
