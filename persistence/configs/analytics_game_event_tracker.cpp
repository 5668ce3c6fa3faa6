/*
 * Formats a tracked event as one log line, with the tags joined by commas and the parameters as
 * name=value pairs in stored order.
 */
#include "persistence/configs/analytics_game_event_tracker.h"

#include "engine/log/log.h"

namespace Bowfolk {

void LoggingGameEventTracker::TrackGameEvent(const std::vector<std::string>& tags,
                                             const std::string& eventName,
                                             const GameEventParameters& parameters) {
    std::string tagText;
    // The comma goes in only once there is text, so "a" and "b" give "a,b".
    for (const std::string& tag : tags) tagText += (tagText.empty() ? "" : ",") + tag;
    std::string parameterText;
    for (const auto& [name, value] : parameters)
        parameterText += (parameterText.empty() ? "" : ", ") + name + "=" + value;
    Engine::Log::Info("[Analytics] {} [{}] {}", eventName, tagText, parameterText);
}

}  // namespace Bowfolk
