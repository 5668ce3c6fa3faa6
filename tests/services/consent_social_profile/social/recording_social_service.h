/*
 * Gives code that depends on the social service a partner that succeeds by default and needs no
 * platform. Calls that tests care about become text entries in one shared list, in the order they
 * arrive, and the returned tasks are already complete, so a caller runs through without waiting.
 * The sign-in outcome is steered by two public fields, read at the time of the call. Cancellation
 * tokens are accepted and ignored.
 */
#pragma once
// A games service that records the requests it is given and answers each at once.
#include <cstdint>
#include <string>
#include <vector>

#include <exception>
#include <stdexcept>

#include "engine/routines/task.h"
#include "services/consent_social_profile/contracts/i_social_service.h"

namespace SocialTesting {

class RecordingSocialService final : public Ombrel::Social::ISocialService {
public:
    using Result = Ombrel::Social::AchievementProgressionResult;
    std::vector<std::string> requests;
    bool signInResult = true;
    // When set, the sign-ins end with this error instead.
    bool signInThrows = false;

    // Callers see a signed-in user whatever the sign-in fields say; a failed sign-in does not
    // change this.
    bool IsAuthenticated() const override { return true; }
    Engine::Task<bool> SilentSignInAsync(Engine::CancellationToken) override {
        return SignIn("SilentSignIn");
    }
    Engine::Task<bool> SignInAsync(Engine::CancellationToken) override { return SignIn("SignIn"); }
    std::string GetUserDisplayName() const override { return {}; }
    std::string GetUserId() const override { return {}; }
    void ShowAchievementUI() override { requests.push_back("ShowAchievementUI"); }
    Engine::Task<std::vector<Ombrel::Social::SocialAchievement>> LoadAchievementsAsync(
        Engine::CancellationToken) override {
        return Engine::Task<std::vector<Ombrel::Social::SocialAchievement>>::FromResult({});
    }
    Engine::Task<Result> SetAchievementStepsAtLeastAsync(std::string id, int32_t steps,
                                                         Engine::CancellationToken) override {
        requests.push_back("SetStepsAtLeast " + id + " " + std::to_string(steps));
        return Engine::Task<Result>::FromResult(Result::Successful());
    }
    // Leaves no entry, unlike the Try form below. A caller that switched to the forms without a
    // result would drop out of the recorded requests.
    Engine::Task<void> IncrementAchievementAsync(std::string, int32_t, Engine::CancellationToken) override {
        return Engine::Task<void>::CompletedTask();
    }
    Engine::Task<Result> TryIncrementAchievementAsync(std::string id, int32_t steps,
                                                      Engine::CancellationToken) override {
        requests.push_back("Increment " + id + " " + std::to_string(steps));
        return Engine::Task<Result>::FromResult(Result::Successful());
    }
    Engine::Task<void> UnlockAchievementAsync(std::string, Engine::CancellationToken) override {
        return Engine::Task<void>::CompletedTask();
    }
    Engine::Task<Result> TryUnlockAchievementAsync(std::string id, Engine::CancellationToken) override {
        requests.push_back("Unlock " + id);
        return Engine::Task<Result>::FromResult(Result::Successful());
    }

private:
    Engine::Task<bool> SignIn(const char* name) {
        // Recorded before the outcome is chosen, so a sign-in that ends in an error still counts
        // as attempted.
        requests.push_back(name);
        if (signInThrows)
            return Engine::Task<bool>::FromException(std::make_exception_ptr(std::runtime_error("boom")));
        // The default is true; setting the field to false gives a completed task that reports a
        // refusal, as opposed to the error above.
        return Engine::Task<bool>::FromResult(signInResult);
    }
};

}  // namespace SocialTesting
