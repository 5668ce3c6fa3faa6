#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/fwd.h"
#include "engine/routines/cancellation_token.h"
#include "services/ads_analytics/analytics/i_analytics.h"

namespace Thornvale::Analytics {

// The analytics facade: routes each event by tag to the connected platforms, or queues it while
// locked, while older events wait, or while a drain runs, so that the order of tracking is the
// order of sending. Unlock drains the queue, the first event at once and one more each frame.
// Main thread only.
class Analytics final : public IAnalytics {
public:
    // Completes at the next frame, or canceled when the token is.
    using NextFrame = std::function<Engine::Task<void>(Engine::CancellationToken)>;

    Analytics(std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms, NextFrame nextFrame);
    explicit Analytics(Engine::Injector& injector);
    ~Analytics() override;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    void TrackGameEvent(const std::string& eventName) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName, int32_t param) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName,
                        const std::string& param) override;
    void TrackGameEvent(const std::string& eventName, const ParameterDictionary& parameters) override;
    void TrackGameEventWithTag(const std::string& tag, const std::string& eventName) override;
    void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                               const std::string& paramName, int32_t param) override;
    void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                               const std::string& paramName, const std::string& param) override;
    void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                               const ParameterDictionary& parameters) override;
    void TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& eventName) override;
    void TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& eventName,
                               const std::string& paramName, int32_t param) override;
    void TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& eventName,
                               const std::string& paramName, const std::string& param) override;
    void TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& eventName,
                               const ParameterDictionary& parameters) override;
    void Lock() override;
    Engine::Task<void> Unlock() override;

    // Ends a running drain before its next event; what is left waits for the next Unlock.
    void StopBufferedEventsSending();

    bool locked() const;
    size_t bufferedCount() const;
    bool draining() const;

private:
    struct State;
    // One routing of an event, with its captured arguments.
    using Send = std::function<void(State&)>;
    bool ShouldBufferEvents() const;
    void TrackOrBuffer(Send send);
    static Engine::Task<void> SendBufferedEvents(std::shared_ptr<State> state,
                                                 std::shared_ptr<Engine::CancellationTokenSource> source);

    // Shared with a running drain, which may outlive the facade by one frame wait.
    std::shared_ptr<State> state_;
};

}  // namespace Thornvale::Analytics
