/*
 * Lets a test play the games platform step by step. A request that takes a callback adds a line of
 * text to one shared call log and parks the callback in the queue for its kind of answer; nothing
 * further happens until the test hands that queue to Answer. Two plain flags decide what the
 * instance and signed-in queries report, and the test flips them directly. Queries leave no trace
 * in the call log.
 */
#pragma once
// A games service whose answers the test gives: every call is recorded and its callback held
// until the test answers it.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/games_services/play_games_platform.h"

namespace SocialTesting {

class FakePlayGamesPlatform final : public Platform::IPlayGamesPlatform {
public:
    bool instance = true;
    // Answering a sign-in with success does not change this flag; a test that needs the signed-in
    // state sets it itself.
    bool authenticated = false;
    std::vector<std::string> calls;
    std::deque<SignInCallback> signIns;
    // Shared by unlock, increment and set-steps, so answers go out in request order whatever the
    // kind of request.
    std::deque<ResultCallback> results;
    std::deque<UICallback> screens;
    std::deque<AchievementsCallback> loads;
    std::deque<DescriptionsCallback> descriptions;

    void SetDebugLogEnabled(bool enabled) override {
        calls.push_back(enabled ? "DebugLogOn" : "DebugLogOff");
    }
    void Activate() override { calls.push_back("Activate"); }
    bool HasInstance() const override { return instance; }
    bool IsAuthenticated() const override { return authenticated; }
    void Authenticate(SignInCallback callback) override {
        calls.push_back("Authenticate");
        signIns.push_back(std::move(callback));
    }
    void ManuallyAuthenticate(SignInCallback callback) override {
        calls.push_back("ManuallyAuthenticate");
        signIns.push_back(std::move(callback));
    }
    std::string GetUserId() const override { return "u-1"; }
    std::string GetUserDisplayName() const override { return "Robin"; }
    void ShowAchievementsUI(UICallback callback) override {
        calls.push_back("ShowAchievementsUI");
        screens.push_back(std::move(callback));
    }
    void LoadAchievements(AchievementsCallback callback) override {
        calls.push_back("LoadAchievements");
        loads.push_back(std::move(callback));
    }
    void LoadAchievementDescriptions(DescriptionsCallback callback) override {
        calls.push_back("LoadAchievementDescriptions");
        descriptions.push_back(std::move(callback));
    }
    void UnlockAchievement(const std::string& id, ResultCallback callback) override {
        calls.push_back("Unlock " + id);
        results.push_back(std::move(callback));
    }
    void IncrementAchievement(const std::string& id, int32_t steps, ResultCallback callback) override {
        calls.push_back("Increment " + id + " " + std::to_string(steps));
        results.push_back(std::move(callback));
    }
    void SetStepsAtLeast(const std::string& id, int32_t steps, ResultCallback callback) override {
        calls.push_back("SetStepsAtLeast " + id + " " + std::to_string(steps));
        results.push_back(std::move(callback));
    }

    // Answers the oldest held callback of the list.
    template <typename List, typename... Args>
    static void Answer(List& list, Args&&... args) {
        // The callback leaves the list before it runs, so it may issue a request that pushes onto
        // the same list. The list must hold an entry: front() on an empty deque is undefined.
        auto callback = std::move(list.front());
        list.pop_front();
        callback(std::forward<Args>(args)...);
    }
};

}  // namespace SocialTesting
