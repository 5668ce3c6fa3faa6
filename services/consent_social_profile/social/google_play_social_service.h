#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/di/fwd.h"
#include "services/consent_social_profile/contracts/i_social_service.h"

namespace Platform {
class IPlayGamesPlatform;
}

namespace Ombrel::Social {

// Sign-in and achievements over the phone's games service. Each platform request completes a
// one-shot completion from its callback; a cancelled request ends cancelled at once and its
// late callback changes nothing; every cancellation registration ends with its request. Only
// one achievements-screen request is open at a time. Made once for the project; the platform is
// activated in the constructor.
class GooglePlaySocialService final : public ISocialService {
public:
    static constexpr const char* kTag = "[GooglePlaySocialService]";

    explicit GooglePlaySocialService(std::shared_ptr<Platform::IPlayGamesPlatform> platform);
    explicit GooglePlaySocialService(Engine::Injector& injector);

    bool IsAuthenticated() const override;
    Engine::Task<bool> SilentSignInAsync(Engine::CancellationToken cancellationToken = {}) override;
    Engine::Task<bool> SignInAsync(Engine::CancellationToken cancellationToken = {}) override;
    std::string GetUserDisplayName() const override;
    std::string GetUserId() const override;
    void ShowAchievementUI() override;
    Engine::Task<std::vector<SocialAchievement>> LoadAchievementsAsync(
        Engine::CancellationToken cancellationToken = {}) override;
    Engine::Task<AchievementProgressionResult> SetAchievementStepsAtLeastAsync(
        std::string achievementId, int32_t steps, Engine::CancellationToken cancellationToken = {}) override;
    Engine::Task<void> IncrementAchievementAsync(std::string achievementId, int32_t steps,
                                                 Engine::CancellationToken cancellationToken = {}) override;
    Engine::Task<AchievementProgressionResult> TryIncrementAchievementAsync(
        std::string achievementId, int32_t steps, Engine::CancellationToken cancellationToken = {}) override;
    Engine::Task<void> UnlockAchievementAsync(std::string achievementId,
                                              Engine::CancellationToken cancellationToken = {}) override;
    Engine::Task<AchievementProgressionResult> TryUnlockAchievementAsync(
        std::string achievementId, Engine::CancellationToken cancellationToken = {}) override;

    Engine::Task<void> ShowAchievementUIAsync();
    bool isShowingAchievementUi() const;

    // What the requests share with the service; they hold it, so a request outliving the
    // service still finds its platform and its flags.
    struct State {
        std::shared_ptr<Platform::IPlayGamesPlatform> platform;
        bool _initialized = false;
        bool _isShowingAchievementUi = false;
    };

private:
    std::shared_ptr<State> state_;
};

}  // namespace Ombrel::Social
