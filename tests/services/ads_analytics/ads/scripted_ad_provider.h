/*
 * Plays an ad provider for tests: availability comes from public flags, the placement queries and
 * the show and banner calls are logged as text, and a show ends at once or when End() is called.
 * Both show methods go through Next(), which with `hold` set returns a task that End() completes
 * later. There is room for one pending show, as a second held show replaces the first one's
 * completion source.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/routines/task_completion_source.h"
#include "services/ads_analytics/contracts/i_ad_event_tracker.h"

namespace Bowfolk::Testing {

// A provider whose readiness the test sets and whose shows end when the test says, recording
// what it was asked.
class ScriptedAdProvider final : public IAdProvider {
public:
    bool HasRewardedVideos() const override { return rewardedReady; }
    bool HasInterstitialVideos() const override { return interstitialReady; }
    bool HasRewardedVideoAndNotCapped(const std::string& placement) const override {
        asked.push_back("rewarded? " + placement);
        return rewardedReady;
    }
    bool HasInterstitialAndNotCapped(const std::string& placement) const override {
        asked.push_back("interstitial? " + placement);
        return interstitialReady;
    }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return rewardedChanged; }
    Engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return interstitialChanged; }
    Engine::Event<AdRevenueInfo>& RevenueReceived() override { return revenue; }
    Engine::Task<AdWatchResult> ShowInterstitialAd(const std::string& placement) override {
        asked.push_back("show interstitial " + placement);
        return Next();
    }
    Engine::Task<AdWatchResult> ShowRewardedAd(const std::string& placement) override {
        asked.push_back("show rewarded " + placement);
        return Next();
    }
    void ShowBanner() override { asked.push_back("show banner"), bannerShown = true; }
    void HideBanner() override { asked.push_back("hide banner"), bannerShown = false; }
    void Start() override { ++starts; }

    // Ends the pending show.
    void End(AdWatchResult ending) {
        // The member is cleared before the result is set. Should a continuation run at once and
        // ask for another held show, its new source is then not wiped by this call.
        auto done = pending;
        pending = {};
        done.TrySetResult(ending);
    }

    bool rewardedReady = true;
    bool interstitialReady = true;
    bool bannerShown = false;
    // Shows end at once with this result unless `hold` is set.
    AdWatchResult result = AdWatchResult::Watched;
    bool hold = false;
    int starts = 0;
    // Mutable because the const placement queries write here too. A query for "p" leaves
    // "rewarded? p", a show leaves "show rewarded p".
    mutable std::vector<std::string> asked;
    Engine::Event<bool> rewardedChanged;
    Engine::Event<bool> interstitialChanged;
    Engine::Event<AdRevenueInfo> revenue;

private:
    Engine::Task<AdWatchResult> Next() {
        // The result is read at the time of the call, so changing it affects later shows and not
        // tasks already returned.
        if (!hold) return Engine::Task<AdWatchResult>::FromResult(result);
        pending = Engine::TaskCompletionSource<AdWatchResult>();
        return pending.task();
    }
    Engine::TaskCompletionSource<AdWatchResult> pending;
};

}  // namespace Bowfolk::Testing
