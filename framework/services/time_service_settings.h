#pragma once
#include <string>
#include <vector>

#include "engine/core/fwd.h"

namespace Thornvale::Time {

// Tuning of the server time, the settings asset "Settings/TimeServiceSettings": whether it is
// fetched at all, the servers asked (all at once, started in list order) and the retry timing.
class TimeServiceSettings {
public:
    static constexpr const char* kAssetName = "Settings/TimeServiceSettings";

    bool ServerTimeEnabled = false;
    std::vector<std::string> TimeServers = {"0.pool.ntp.org", "1.pool.ntp.org", "2.pool.ntp.org",
                                            "3.pool.ntp.org", "pool.ntp.org"};
    // Seconds: the retry delay is min(MaxRetrieveDelay, MinRetrieveDelay ^ failed attempts).
    float MinRetrieveDelay = 2.0f;
    float MaxRetrieveDelay = 16.0f;
    // Longest hold, in real seconds, of a start-up step waiting for the first server time.
    float MaxInitializationWaitTime = 1.0f;

    void Visit(Engine::FieldVisitor& visitor);
};

}  // namespace Thornvale::Time
