/*
 * Accepts log text and discards it, touching no shared state.
 */
#include "services/ads_analytics/analytics/ios_logger.h"

namespace Bowfolk::AppsFlyerAdRevenue::iOS {

void iOSLogger::LogToiOS(std::string_view /*text*/) {}

}  // namespace Bowfolk::AppsFlyerAdRevenue::iOS
