#pragma once
#include <memory>
#include <string>

#include "services/ads_analytics/contracts/popup_analytics_session.h"

namespace Bowfolk {

// Where popups report their showing and, through the session, their one result; screens below
// the analytics layer reach the tracker through this.
class IPopupAnalytics {
public:
    virtual ~IPopupAnalytics() = default;
    virtual std::shared_ptr<PopupAnalyticsSession> Show(const std::string& popupId,
                                                        const std::string& showReason,
                                                        const std::string& tabId) = 0;
};

}  // namespace Bowfolk
