#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Engine {
class Injector;
class SignalBus;
}  // namespace Engine

namespace SlingshotGame {
class SlingshotGameSettings;
}

namespace SlingshotGame::Services {

// Counts the launches and finished shots of one visit to the mode and answers on which of them an
// interstitial is due after a result screen and the menu may open the no-ads offer. It shows
// nothing itself; it lives with the mode's scene, so every visit counts from zero.
class SlingshotAdsScheduleService final : public Engine::IInitializable, public Engine::IDisposable {
public:
    void Inject(Engine::Injector& injector);
    // Outside a container (tests): the bus and the settings straight.
    void Use(Engine::SignalBus* bus, std::shared_ptr<const SlingshotGameSettings> settings);
    void Initialize() override;
    void Dispose() override;

    int AttemptsInSession() const { return attemptsInSession_; }
    bool ShouldShowInterstitial() const;
    // True at most once per finished shot, and only on the shots of the offer's schedule.
    bool TryConsumeNoAdsOffer();

    // Whether `attempt` is the first one (at least 1) or a whole number of intervals (at least 1)
    // after it.
    static bool IsAttemptScheduled(int attempt, int firstAttempt, int interval);

private:
    Engine::SignalBus* bus_ = nullptr;
    std::shared_ptr<const SlingshotGameSettings> settings_;
    std::vector<Engine::Connection> subscriptions_;
    int attemptsInSession_ = 0;
    int completedAttempt_ = 0;
    int consumedNoAdsOfferAttempt_ = 0;
};

}  // namespace SlingshotGame::Services
