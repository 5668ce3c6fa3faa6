/*
 * Provides a time service without network or clock: a test sets its two flags, and the server
 * requests answer with a fixed date or a failure. Synchronise plays the part of the first server
 * answer, while offsets and retry resets do nothing.
 */
#pragma once
#include <functional>
#include <utility>

#include "framework/services/i_time_service.h"

namespace Thornvale::Time::Testing {

// A time service whose server time the test hands out.
class ScriptedTimeService : public ITimeService {
public:
    bool enabled = true;
    bool synchronised = false;
    Engine::Event<> retrieved;

    // The flag is set before the event is raised, so a handler that asks for the server time at
    // once already gets a success.
    void Synchronise() {
        synchronised = true;
        retrieved.Invoke();
    }
    bool ServerTimeEnabled() const override { return enabled; }
    Engine::Connection SubscribeServerTimeRetrieved(std::function<void()> handler) override {
        return retrieved.Subscribe(std::move(handler));
    }
    Engine::DateTime GetUtcTime() const override { return {}; }
    Engine::DateTime GetLocalTime() const override { return {}; }
    Engine::DateTime GetUtcTimeWithoutOffset() const override { return {}; }
    DateTimeRequest GetUtcTimeFromServer() const override {
        return synchronised ? DateTimeRequest::Success(Engine::DateTime(2020, 1, 1))
                            : DateTimeRequest::Failed();
    }
    DateTimeRequest GetLocalTimeFromServer() const override { return GetUtcTimeFromServer(); }
    DateTimeRequest GetUtcTimeFromServerWithoutOffset() const override { return GetUtcTimeFromServer(); }
    void ResetRetrieveAttempts() override {}
    void ApplyTimeOffset(float) override {}
    void ResetTimeOffset() override {}
};

}  // namespace Thornvale::Time::Testing
