#pragma once
// Signals that other subsystems fire and the main game installer declares with the game's
// own: a unit's death, pop-up and offer analytics records, and local notifications.
#include <cstdint>
#include <memory>
#include <string>

namespace Bowfolk {

// One showing of an offer, as the offer analytics describe it.
class OfferAnalyticsContext;

// An enemy unit died; the level pays its gold.
class UnitKilled {
public:
    explicit UnitKilled(int32_t moneyReward) : moneyReward_(moneyReward) {}
    int32_t MoneyReward() const { return moneyReward_; }

private:
    int32_t moneyReward_;
};

// A pop-up was shown, or reported its outcome, for analytics.
struct PopupAnalyticsEvent {
    std::string PopupId;
    std::string ShowReason;
    std::string Result;
    std::string TabId;
};

// An offer was shown, clicked or bought ("show", "click", "purchase"), for analytics.
struct OfferAnalyticsEvent {
    std::shared_ptr<const OfferAnalyticsContext> Context;
    std::string Action;
};

// A local notification was scheduled.
struct NotificationScheduled {
    int32_t Id = 0;
};

// A scheduled local notification was cancelled.
struct NotificationCanceled {
    int32_t Id = 0;
};

// The app was opened from a local notification.
struct NotificationIntended {
    int32_t Id = 0;
};

}  // namespace Bowfolk
