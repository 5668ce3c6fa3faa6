#pragma once
// A time service for benchmarks: UTC time that moves only when the benchmark moves it, read
// locally in a fixed zone.
#include <functional>

#include "framework/services/i_time_service.h"

namespace BenchSupport {

class FrameClock final : public Thornvale::Time::ITimeService {
public:
    Engine::DateTime now{2026, 3, 7, 9, 0, 0, Engine::DateTimeKind::Utc};
    int zoneHours = 0;
    bool ServerTimeEnabled() const override { return false; }
    Engine::Connection SubscribeServerTimeRetrieved(std::function<void()>) override { return {}; }
    Engine::DateTime GetUtcTime() const override { return now; }
    Engine::DateTime GetLocalTime() const override {
        return zoneHours == 0 ? now : now.AddHours(zoneHours).WithKind(Engine::DateTimeKind::Local);
    }
    Engine::DateTime GetUtcTimeWithoutOffset() const override { return now; }
    Thornvale::Time::DateTimeRequest GetUtcTimeFromServer() const override { return {}; }
    Thornvale::Time::DateTimeRequest GetLocalTimeFromServer() const override { return {}; }
    Thornvale::Time::DateTimeRequest GetUtcTimeFromServerWithoutOffset() const override { return {}; }
    void ResetRetrieveAttempts() override {}
    void ApplyTimeOffset(float) override {}
    void ResetTimeOffset() override {}
};

}  // namespace BenchSupport
