/*
 * Counts launches from bus signals and turns the count into two answers: whether an interstitial
 * is due now and whether the no-ads offer may open. A launch raises the running count; a level
 * completing or failing copies it as the finished shot, which only the offer reads. Both answers
 * use the same schedule test, each with its own pair of settings. The bus must be set before
 * Initialize, and the settings before either question is asked.
 */
#include "slingshot/services/slingshot_ads_schedule_service.h"

#include <algorithm>
#include <limits>

#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_game_settings.h"

namespace SlingshotGame::Services {

void SlingshotAdsScheduleService::Inject(Engine::Injector& injector) {
    bus_ = &injector.container().signalBus();
    Use(bus_, injector.TryGet<SlingshotGameSettings>());
}

void SlingshotAdsScheduleService::Use(Engine::SignalBus* bus,
                                      std::shared_ptr<const SlingshotGameSettings> settings) {
    bus_ = bus;
    // Without the asset the defaults of a new one apply.
    settings_ = settings ? std::move(settings) : std::make_shared<const SlingshotGameSettings>();
}

void SlingshotAdsScheduleService::Initialize() {
    if (!bus_) return;
    subscriptions_.push_back(bus_->Subscribe<SlingshotStuntmanLaunched>([this] {
        // Held at the int maximum: a visit this long still answers sanely.
        if (attemptsInSession_ < std::numeric_limits<int>::max()) ++attemptsInSession_;
    }));
    subscriptions_.push_back(
        bus_->Subscribe<SlingshotLevelCompleting>([this] { completedAttempt_ = attemptsInSession_; }));
    subscriptions_.push_back(
        bus_->Subscribe<SlingshotLevelFailing>([this] { completedAttempt_ = attemptsInSession_; }));
}

void SlingshotAdsScheduleService::Dispose() {
    subscriptions_.clear();
}

bool SlingshotAdsScheduleService::IsAttemptScheduled(int attempt, int firstAttempt, int interval) {
    const int first = std::max(1, firstAttempt);
    const int step = std::max(1, interval);
    // With first 3 and interval 2, attempts 3, 5 and 7 are due. The first comparison keeps out
    // attempt 1, whose difference of -2 would also divide evenly.
    return attempt >= first && (attempt - first) % step == 0;
}

bool SlingshotAdsScheduleService::ShouldShowInterstitial() const {
    const SlingshotGameSettings& settings = *settings_;
    return IsAttemptScheduled(attemptsInSession_, settings.InterstitialFirstAttempt(),
                              settings.InterstitialAttemptInterval());
}

bool SlingshotAdsScheduleService::TryConsumeNoAdsOffer() {
    const int attempt = completedAttempt_;
    // 0 means no shot has finished yet; an equal number means this shot's offer was already taken.
    if (attempt <= 0 || attempt == consumedNoAdsOfferAttempt_) return false;
    const SlingshotGameSettings& settings = *settings_;
    if (!IsAttemptScheduled(attempt, settings.NoAdsOfferFirstAttempt(), settings.NoAdsOfferAttemptInterval()))
        return false;
    // Marked only after the schedule accepts the shot, so a refused call changes nothing.
    consumedNoAdsOfferAttempt_ = attempt;
    return true;
}

}  // namespace SlingshotGame::Services
