#pragma once
#include <string_view>

namespace Bowfolk::AppsFlyerAdRevenue::iOS {

// The bridge to the iPhone's native log. This build is Android's, where it does nothing; it may be
// called from any thread while another line is being written, so it keeps no state.
class iOSLogger {
public:
    static void LogToiOS(std::string_view text);
};

}  // namespace Bowfolk::AppsFlyerAdRevenue::iOS
