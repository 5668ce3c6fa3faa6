#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/routines/task.h"
#include "persistence/configs/analytics_game_event_tracker.h"

namespace Thornvale::Analytics {

// The parameters of one event as the facade and the services take them: text keys to typed values.
using ParameterDictionary = ::Bowfolk::GameEventParameters;

// The single entry point of the game's analytics. An event goes to every connected service, to
// those a tag selects, or to those any tag of a list selects. While locked, events queue in order;
// after Unlock they go out one per frame. Tracking never fails towards the caller.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void TrackGameEvent(const std::string& eventName) = 0;
    virtual void TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                int32_t param) = 0;
    virtual void TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& param) = 0;
    virtual void TrackGameEvent(const std::string& eventName, const ParameterDictionary& parameters) = 0;
    virtual void TrackGameEventWithTag(const std::string& tag, const std::string& eventName) = 0;
    virtual void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                       const std::string& paramName, int32_t param) = 0;
    virtual void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                       const std::string& paramName, const std::string& param) = 0;
    virtual void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                       const ParameterDictionary& parameters) = 0;
    virtual void TrackGameEventWithTag(const std::vector<std::string>& tags,
                                       const std::string& eventName) = 0;
    virtual void TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& eventName,
                                       const std::string& paramName, int32_t param) = 0;
    virtual void TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& eventName,
                                       const std::string& paramName, const std::string& param) = 0;
    virtual void TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& eventName,
                                       const ParameterDictionary& parameters) = 0;
    // Events tracked from now on queue.
    virtual void Lock() = 0;
    // Sends the queue, one event per frame; completes when that drain has ended, at once when none
    // was started.
    virtual Engine::Task<void> Unlock() = 0;
};

// One connected analytics service. Tags may be built anew on each call.
class IAnalyticsPlatform {
public:
    virtual ~IAnalyticsPlatform() = default;
    virtual std::vector<std::string> Tags() = 0;
    virtual void TrackGameEvent(const std::string& eventName) = 0;
    virtual void TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                int32_t param) = 0;
    virtual void TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& param) = 0;
    virtual void TrackGameEvent(const std::string& eventName, const ParameterDictionary& parameters) = 0;
};

}  // namespace Thornvale::Analytics
