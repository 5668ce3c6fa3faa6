#pragma once
#include <memory>
#include <string>

namespace Bowfolk {
class IOfferAnalytics;
class OfferAnalyticsContext;
class SlingshotTicketsItem;
}  // namespace Bowfolk

namespace SlingshotGame {

// One ticket pack's offer reports for one popup: a "show" per showing, a "click" per buy
// press, and nothing once the popup has started closing.
class SlingshotTicketOfferAnalytics {
public:
    SlingshotTicketOfferAnalytics(std::shared_ptr<Bowfolk::IOfferAnalytics> tracker,
                                  std::shared_ptr<Bowfolk::SlingshotTicketsItem> item, std::string placement,
                                  std::string reason);

    void Refresh(bool visible);
    std::shared_ptr<const Bowfolk::OfferAnalyticsContext> Click();
    void End() { ended_ = true; }

    bool ended() const { return ended_; }
    const std::shared_ptr<const Bowfolk::OfferAnalyticsContext>& Context() const { return context_; }
    const std::string& placement() const { return placement_; }
    const std::string& reason() const { return reason_; }

private:
    std::shared_ptr<Bowfolk::IOfferAnalytics> tracker_;
    std::shared_ptr<Bowfolk::SlingshotTicketsItem> item_;
    std::string placement_;
    std::string reason_;
    bool ended_ = false;
    std::shared_ptr<const Bowfolk::OfferAnalyticsContext> context_;
};

}  // namespace SlingshotGame
