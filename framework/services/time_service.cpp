/*
 * Serves time from two sources: the device clock, and a server time fetched over SNTP by a
 * retrying routine. On success the routine stores the answer together with the stopwatch reading
 * of that moment, and later server reads add the stopwatch ticks elapsed since then. The remaining
 * getters put the zone and the stored debug offset on top of these two bases. Initialize starts
 * the routine when the settings enable server time, and subscribers are notified once the stored
 * pair is complete.
 */
#include "framework/services/time_service.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/datetime/time_zone.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"
#include "engine/routines/routine_waits.h"
#include "engine/routines/tasks.h"
#include "engine/text/number_format.h"
#include "framework/services/sntp_packet.h"
#include "platform/device/i_reachability.h"

namespace Thornvale::Time {

namespace {

constexpr const char* kOffsetKey = "TimeOffsetSeconds";

TimeService::Dependencies FromContainer(Engine::Injector& injector) {
    TimeService::Dependencies d;
    d.settings = injector.Get<TimeServiceSettings>();
    d.coroutineProvider = injector.Get<Utils::ICoroutineProvider>();
    // Only a raw pointer is passed on, so Prefs has to be kept alive by its owner while the
    // service uses it.
    d.prefs = injector.Get<Engine::Prefs>().get();
    d.clock = injector.Get<Engine::World>()->sharedClock();
    if (auto options = injector.TryGet<SntpClientOptions>()) d.sntp = *options;
    // Reachability is consulted only when no explicit server list was injected. It joins an
    // existing predicate instead of replacing it: both must agree, and an unset one counts as yes.
    if (auto reachability = injector.TryGet<Platform::IReachability>(); reachability && d.sntp.servers.empty()) {
        d.sntp.networkAvailable = [reachability, previous = std::move(d.sntp.networkAvailable)] {
            return reachability->IsReachable() && (!previous || previous());
        };
    }
    return d;
}

// The answer of one server as the all-servers query wants it: failures are logged here.
Engine::Task<DateTimeRequest> AwaitServer(Engine::Task<SntpOutcome> query, std::string server) {
    const SntpOutcome outcome = co_await query;
    if (outcome.transmitUtc) co_return DateTimeRequest::Success(*outcome.transmitUtc);
    Engine::Log::Warning("[TimeService] Failed to get time from {}: {}", server, outcome.error);
    co_return DateTimeRequest::Failed();
}

// The first successful answer among the queries, in the order they finish.
Engine::Task<DateTimeRequest> FirstSuccess(std::vector<Engine::Task<DateTimeRequest>> queries) {
    // An empty list skips the loop and gives a failed request.
    while (!queries.empty()) {
        const size_t first = co_await Engine::Tasks::WhenAny(queries);
        // The finished query leaves the list before it is awaited, so WhenAny cannot pick it again
        // and the loop ends even if every server fails.
        Engine::Task<DateTimeRequest> finished = std::move(queries[first]);
        queries.erase(queries.begin() + static_cast<std::ptrdiff_t>(first));
        try {
            const DateTimeRequest result = co_await finished;
            if (result.IsSuccess) co_return result;
        } catch (...) {
            Engine::Log::Warning("Error getting NTP data: {}",
                                 Engine::DescribeException(std::current_exception()));
        }
    }
    co_return DateTimeRequest::Failed();
}

}  // namespace

TimeService::TimeService(Engine::Injector& injector) : TimeService(FromContainer(injector)) {}

// Missing settings are replaced by defaults, which leave server time disabled. The prefs pointer
// is dereferenced here and must not be null.
TimeService::TimeService(Dependencies d)
    : settings_(d.settings ? std::move(d.settings) : std::make_shared<TimeServiceSettings>()),
      coroutineProvider_(std::move(d.coroutineProvider)),
      clock_(std::move(d.clock)),
      sntp_(std::make_unique<SntpClient>(std::move(d.sntp))),
      offsetInSeconds_(*d.prefs, kOffsetKey, 0.0) {}

TimeService::~TimeService() {
    // The routine runs on another object's host and uses this service: it must not outlive it.
    Engine::StopCoroutine(retrieveTime_);
}

Engine::Connection TimeService::SubscribeServerTimeRetrieved(std::function<void()> handler) {
    return serverTimeRetrieved_.Subscribe(std::move(handler));
}

Engine::TimeSpan TimeService::Offset() const {
    return Engine::TimeSpan::FromSeconds(offsetInSeconds_.Value());
}

Engine::DateTime TimeService::DeviceUtcNow() const {
    return Engine::DateTime(clock_->UtcNowTicks(), Engine::DateTimeKind::Utc);
}

Engine::DateTime TimeService::GetUtcTimeWithoutOffset() const {
    return DeviceUtcNow();
}

Engine::DateTime TimeService::GetUtcTime() const {
    return DeviceUtcNow() + Offset();
}

Engine::DateTime TimeService::GetLocalTime() const {
    const Engine::DateTime utc = DeviceUtcNow();
    // The zone offset is looked up for the unshifted device instant, so the debug offset has no
    // influence on which zone offset applies.
    const auto zone =
        Engine::TimeSpan::FromTicks(clock_->UtcOffsetSeconds(utc.Ticks()) * Engine::kTicksPerSecond);
    return (utc + zone + Offset()).WithKind(Engine::DateTimeKind::Local);
}

DateTimeRequest TimeService::GetUtcTimeFromServerWithoutOffset() const {
    if (forceFailTimeRequests_ || !serverStartTime_.IsSuccess || !serverStartStopwatchTicks_)
        return DateTimeRequest::Failed();
    // Measuring with the stopwatch keeps server time independent of later changes to the device's
    // clock. A fetch of 12:00:00 read 90 seconds later gives 12:01:30. The sum relies on stopwatch
    // ticks and date ticks being the same unit.
    const int64_t elapsed = clock_->StopwatchTicks() - *serverStartStopwatchTicks_;
    return DateTimeRequest::Success(serverStartTime_.Result.AddTicks(elapsed));
}

DateTimeRequest TimeService::GetUtcTimeFromServer() const {
    DateTimeRequest request = GetUtcTimeFromServerWithoutOffset();
    if (request.IsSuccess) request.Result = request.Result + Offset();
    return request;
}

DateTimeRequest TimeService::GetLocalTimeFromServer() const {
    DateTimeRequest request = GetUtcTimeFromServerWithoutOffset();
    if (!request.IsSuccess) return request;
    // The offset the zone has at the wall-clock time t, t read as a local time.
    const Engine::TimeZone zone(*clock_);
    const int64_t zoneSeconds = zone.OffsetSecondsAtLocal(request.Result.Ticks());
    request.Result =
        (request.Result + Engine::TimeSpan::FromTicks(zoneSeconds * Engine::kTicksPerSecond) + Offset())
            .WithKind(Engine::DateTimeKind::Local);
    return request;
}

void TimeService::ApplyTimeOffset(float hours) {
    const float seconds = hours * 3600.0f;  // formed in single precision, as the debug panel always did
    // Shifts accumulate: +1.5 hours and then -0.5 hours leaves 5400 - 1800 = 3600 seconds.
    offsetInSeconds_.SetValue(offsetInSeconds_.Value() + static_cast<double>(seconds));
}

void TimeService::ResetTimeOffset() {
    offsetInSeconds_.SetValue(0.0);
}

void TimeService::Initialize() {
    if (ServerTimeEnabled()) StartRetrieveTime();
}

void TimeService::StartRetrieveTime() {
    // A second start would overwrite the handle, and the destructor could then stop only the newer
    // routine.
    if (retrieveTime_.IsRunning()) return;
    retrieveTime_ = coroutineProvider_->StartCoroutine(RetrieveTimeFromServerRoutine());
}

void TimeService::ResetRetrieveAttempts() {
    // A running routine is left alone, its attempt count included, even while it sits in a retry
    // delay. Unlike Initialize, this path does not consult ServerTimeEnabled.
    if (serverStartTime_.IsSuccess || retrieveTime_.IsRunning()) return;
    retrieveAttempts_ = 0;
    StartRetrieveTime();
}

Engine::Routine TimeService::RetrieveTimeFromServerRoutine() {
    while (true) {
        Engine::Task<DateTimeRequest> query = GetNtpDataFromAllServers();
        // The query lives in the routine's own frame, which survives the suspension, so the
        // predicate may hold it by reference.
        co_await Engine::WaitUntil([&query] { return query.IsCompleted(); });
        DateTimeRequest result;
        if (query.IsCompletedSuccessfully())
            result = query.Result();
        else
            Engine::Log::Warning("Error getting NTP data: {}", Engine::DescribeException(query.Exception()));

        if (result.IsSuccess) {
            // The answer and its stopwatch reading belong together and are both set before the
            // event, so that handlers can already read server time.
            serverStartTime_ = result;
            serverStartStopwatchTicks_ = clock_->StopwatchTicks();
            retrieveAttempts_ = 0;
            serverTimeRetrieved_.Invoke();
            // The member is emptied before the stop call receives the old handle, so it no longer
            // refers to this routine.
            coroutineProvider_->StopCoroutine(std::exchange(retrieveTime_, Engine::Coroutine{}));
            co_return;
        }

        ++retrieveAttempts_;
        // With the default settings of 2 and 16 the delays are 2, 4, 8 and 16 seconds, then stay
        // at 16. A minimum of 1 or less would give no growth.
        const float delay =
            std::min(MaxRetrieveDelay(), std::pow(MinRetrieveDelay(), static_cast<float>(retrieveAttempts_)));
        Engine::Log::Warning("[TimeService] Retry NTP in {} seconds (attempt {})",
                             Engine::FormatGeneral(delay, 7), retrieveAttempts_);
        co_await Engine::WaitForSecondsRealtime{delay};
    }
}

Engine::Task<DateTimeRequest> TimeService::GetNtpDataFromAllServers() {
    std::vector<Engine::Task<DateTimeRequest>> queries;
    // A server list in the SNTP options takes precedence over the one in the settings asset.
    const std::vector<std::string>& servers =
        sntp_->options().servers.empty() ? settings_->TimeServers : sntp_->options().servers;
    queries.reserve(servers.size());
    for (const std::string& server : servers)
        queries.push_back(GetTimeFromSingleServer(server));
    return FirstSuccess(std::move(queries));
}

Engine::Task<DateTimeRequest> TimeService::GetTimeFromSingleServer(std::string server) {
    // The query is started in a statement of its own because the name is moved away in the next
    // one; within a single call the argument order is unspecified, and the name could be emptied
    // first.
    Engine::Task<SntpOutcome> query = sntp_->Query(server);
    return AwaitServer(std::move(query), std::move(server));
}

uint32_t TimeService::SwapEndianness(uint32_t value) {
    return SntpPacket::SwapEndianness(value);
}

}  // namespace Thornvale::Time
