#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/datetime/time_span.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/io/prefs.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"
#include "engine/routines/task.h"
#include "framework/services/i_coroutine_provider.h"
#include "framework/services/i_time_service.h"
#include "framework/services/player_prefs_stored_value.h"
#include "framework/services/sntp_client.h"
#include "framework/services/time_service_settings.h"

namespace Thornvale::Time {

// The app's clock (see ITimeService). When enabled it asks every configured time server at once,
// trusts the first good answer, and from then on advances it by the clock's monotonic stopwatch;
// until then it retries with growing delays, forever. Only the debug offset is stored (under
// "local:TimeOffsetSeconds"); the server time is fetched again each run. Main thread only.
class TimeService : public ITimeService, public Engine::IInitializable {
public:
    // What the service needs; the injecting constructor gathers it from the container.
    struct Dependencies {
        std::shared_ptr<TimeServiceSettings> settings;
        std::shared_ptr<Utils::ICoroutineProvider> coroutineProvider;
        Engine::Prefs* prefs = nullptr;
        std::shared_ptr<Engine::IClock> clock;
        SntpClientOptions sntp;
    };

    // Takes TimeServiceSettings, ICoroutineProvider, Engine::Prefs and Engine::World (for its
    // clock); optionally SntpClientOptions, and Platform::IReachability (no datagram is sent
    // while it reports the network unreachable).
    explicit TimeService(Engine::Injector& injector);
    explicit TimeService(Dependencies dependencies);
    ~TimeService() override;
    TimeService(const TimeService&) = delete;
    TimeService& operator=(const TimeService&) = delete;

    // --- ITimeService
    bool ServerTimeEnabled() const override { return settings_->ServerTimeEnabled; }
    Engine::Connection SubscribeServerTimeRetrieved(std::function<void()> handler) override;
    Engine::DateTime GetUtcTime() const override;
    Engine::DateTime GetLocalTime() const override;
    Engine::DateTime GetUtcTimeWithoutOffset() const override;
    DateTimeRequest GetUtcTimeFromServer() const override;
    DateTimeRequest GetLocalTimeFromServer() const override;
    DateTimeRequest GetUtcTimeFromServerWithoutOffset() const override;
    void ResetRetrieveAttempts() override;
    void ApplyTimeOffset(float hours) override;
    void ResetTimeOffset() override;

    // Starts the retrieval when server time is enabled.
    void Initialize() override;
    // Starts the retrieval routine unless it runs already.
    void StartRetrieveTime();

    float MinRetrieveDelay() const { return settings_->MinRetrieveDelay; }
    float MaxRetrieveDelay() const { return settings_->MaxRetrieveDelay; }
    // The debug offset, to the nearest whole millisecond.
    Engine::TimeSpan Offset() const;
    int32_t retrieveAttempts() const { return retrieveAttempts_; }
    bool isRetrieving() const { return retrieveTime_.IsRunning(); }

    // While set, every server-time read fails (a debug switch of this service).
    bool ForceFailTimeRequests() const { return forceFailTimeRequests_; }
    void SetForceFailTimeRequests(bool value) { forceFailTimeRequests_ = value; }

    // One query of every configured server at once: the first successful answer, or a failed
    // request when none answers well. Queries still running go on and are dropped.
    Engine::Task<DateTimeRequest> GetNtpDataFromAllServers();
    // One server ("host" or "host:port"); never faults: a failure is logged and returned.
    Engine::Task<DateTimeRequest> GetTimeFromSingleServer(std::string server);

    static uint32_t SwapEndianness(uint32_t value);

private:
    Engine::Routine RetrieveTimeFromServerRoutine();
    Engine::DateTime DeviceUtcNow() const;

    std::shared_ptr<TimeServiceSettings> settings_;
    std::shared_ptr<Utils::ICoroutineProvider> coroutineProvider_;
    std::shared_ptr<Engine::IClock> clock_;
    std::unique_ptr<SntpClient> sntp_;
    bool forceFailTimeRequests_ = false;
    Engine::Event<> serverTimeRetrieved_;
    Utils::PlayerPrefsStoredValue<double> offsetInSeconds_;
    DateTimeRequest serverStartTime_;
    std::optional<int64_t> serverStartStopwatchTicks_;
    Engine::Coroutine retrieveTime_;
    int32_t retrieveAttempts_ = 0;
};

}  // namespace Thornvale::Time
