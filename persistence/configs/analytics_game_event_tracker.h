#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Bowfolk {

// The parameters of one game event, in the order they are given.
using GameEventParameters = std::vector<std::pair<std::string, std::string>>;

// Where game events go: the analytics facade routes them to the services whose tags match.
class IAnalyticsGameEventTracker {
public:
    virtual ~IAnalyticsGameEventTracker() = default;
    virtual void TrackGameEvent(const std::vector<std::string>& tags, const std::string& eventName,
                                const GameEventParameters& parameters) = 0;
};

// Stands in for the analytics facade until the analytics services exist: every event becomes
// one information line, "[Analytics] <event> [<tags>] name=value, ...".
class LoggingGameEventTracker final : public IAnalyticsGameEventTracker {
public:
    void TrackGameEvent(const std::vector<std::string>& tags, const std::string& eventName,
                        const GameEventParameters& parameters) override;
};

}  // namespace Bowfolk
