/*
 * Drives the time service against local SNTP servers while the world runs on a virtual clock. A
 * test fills the shared settings, makes and initialises the service, then plays frames. Two kinds
 * of time meet here: replies arrive in real time, so waits for them poll through PumpUntil,
 * whereas retry delays pass in virtual time and can be counted in frames. The service's routine
 * runs on the provider's component, where tests count it, and the preferences carry the offset
 * from one service to the next.
 */
#include "framework/services/time_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/routines/routine_scheduler.h"
#include "framework/services/coroutine_provider.h"
#include "framework/services/time_service_extensions.h"
#include "platform/device/i_reachability.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/framework/services/test_sntp_server.h"

namespace Thornvale::Time {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::TimeSpan;
using Testing::PumpUntil;
using Testing::ReplyBuilder;
using Testing::TestSntpServer;

// SNTP seconds start at 1900-01-01: 43,829 days of 86,400 seconds lie between the two dates.
constexpr uint32_t kSeconds2020 = 3'786'825'600u;  // 2020-01-01 00:00:00
// 2020 is a leap year, hence 366 days.
constexpr uint32_t kSeconds2021 = kSeconds2020 + 366u * 86400u;

// A reachability that says what the test wants.
class FakeReachability : public Platform::IReachability {
public:
    // Starts offline; a test may change it while the service runs, and the next query sees the new
    // value.
    Platform::NetworkReachability answer = Platform::NetworkReachability::NotReachable;
    Platform::NetworkReachability internetReachability() override { return answer; }
};

Engine::WorldOptions WorldWith(std::shared_ptr<Engine::IClock> clock) {
    Engine::WorldOptions options;
    options.clock = std::move(clock);
    return options;
}

// Member order matters: the world is built on the clock and the provider lives in the world.
// Services are locals of the test bodies, so they go before the world, provider and preferences
// they point to.
struct TimeServiceTest : ::testing::Test {
    Engine::Testing::TempDirectory dir;
    std::unique_ptr<Engine::Prefs> prefs = std::make_unique<Engine::Prefs>(dir / "prefs.json");
    // World and service share this clock, so playing frames is what moves the service's time.
    std::shared_ptr<Engine::VirtualClock> clock = std::make_shared<Engine::VirtualClock>();
    Engine::World world{WorldWith(clock)};
    Utils::CoroutineProvider* provider =
        world.CreateGameObject("CoroutineProvider")->AddComponent<Utils::CoroutineProvider>();
    std::shared_ptr<TimeServiceSettings> settings = std::make_shared<TimeServiceSettings>();
    LogCapture log;

    // Builds a service on the fixture's current settings and preferences; calling it again after
    // replacing the preferences plays a restart.
    std::unique_ptr<TimeService> Make(SntpClientOptions sntp = {}) {
        TimeService::Dependencies d;
        d.settings = settings;
        // The world owns the component, so the deleter does nothing; the pointer must not be used
        // after the world is gone.
        d.coroutineProvider = std::shared_ptr<Utils::ICoroutineProvider>(provider, [](auto*) {});
        d.prefs = prefs.get();
        d.clock = clock;
        d.sntp = std::move(sntp);
        return std::make_unique<TimeService>(std::move(d));
    }
    // Plays frames until the service has its first server time (the network answers in real time).
    bool PlayUntilSynchronised(const TimeService& service) {
        // Polls the reading without offset, which succeeds once a reply has been accepted. A
        // forced failure would hide it, so this has to be called before one is set.
        return PumpUntil([&] { return service.GetUtcTimeFromServerWithoutOffset().IsSuccess; },
                         [&] { world.Frame(); });
    }
    size_t RoutinesOnProvider() {
        return world.GetOrCreateSystem<Engine::RoutineScheduler>().RunningCountOn(*provider);
    }
};

TEST_F(TimeServiceTest, DisabledServerTimeSendsNothingAndFallsBackToTheDevice) {
    TestSntpServer server(ReplyBuilder(kSeconds2020, 0).bytes);
    // ServerTimeEnabled stays at its default, off. A server is listed all the same, so that zero
    // requests come from the switch and not from an empty list.
    settings->TimeServers = {server.address()};
    auto service = Make();
    service->Initialize();
    world.Step(30);
    EXPECT_FALSE(service->isRetrieving());
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(service->GetUtcTimeFromServer().IsSuccess);
    EXPECT_FALSE(service->GetLocalTimeFromServer().IsSuccess);
    EXPECT_FALSE(service->GetUtcTimeFromServerWithoutOffset().IsSuccess);
    // No frame runs between the two readings, so the virtual clock gives both the same instant.
    EXPECT_EQ(GetPreferredUtcTime(*service), service->GetUtcTime());
    EXPECT_EQ(GetPreferredLocalTime(*service), service->GetLocalTime());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// With nothing to ask every attempt fails at once and the waits grow as the base's powers.
TEST_F(TimeServiceTest, RetryDelaysGrowToTheCap) {
    struct Case {
        float minDelay, maxDelay;
        std::vector<std::string> delays;
    };
    // Attempt n waits the minimum delay to the power n, cut at the maximum: 2, 4, 8, 16, then 32
    // and 64 both become 16. A base of 1 never grows, and one below 1 shrinks: 0.5, 0.25, 0.125.
    const Case cases[] = {
        {2.0f, 16.0f, {"2", "4", "8", "16", "16", "16"}},
        {1.0f, 16.0f, {"1", "1", "1"}},
        {0.5f, 16.0f, {"0.5", "0.25", "0.125"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minDelay);
        log.Clear();
        settings->ServerTimeEnabled = true;
        settings->TimeServers = {};
        settings->MinRetrieveDelay = c.minDelay;
        settings->MaxRetrieveDelay = c.maxDelay;
        // The service of the previous case was destroyed with its loop pass, so its routine adds
        // no warnings to this one.
        auto service = Make();
        service->Initialize();
        std::vector<double> warnedAt;
        // Runs until one warning more than there are delays, because the last delay ends only with
        // the next attempt. The limit is two minutes of frames; the longest case needs 2 + 4 + 8 +
        // 3 * 16 = 62 seconds.
        for (int frame = 0; frame < 60 * 120 && warnedAt.size() < c.delays.size() + 1; ++frame) {
            world.Frame();
            if (log.Count(LogLevel::Warning) > warnedAt.size())
                warnedAt.push_back(world.time().realtimeSinceStartupAsDouble());
        }
        std::vector<std::string> expected;
        for (size_t i = 0; i <= c.delays.size(); ++i)
            expected.push_back("[TimeService] Retry NTP in " + (i < c.delays.size() ? c.delays[i] : "16") +
                               " seconds (attempt " + std::to_string(i + 1) + ")");
        auto lines = log.Lines(LogLevel::Warning);
        // The log holds one line beyond the delays compared, and both lists are cut to the same
        // length. The min keeps a log that is too short as it is, so that it fails the comparison
        // instead of being padded with empty lines.
        lines.resize(std::min(lines.size(), c.delays.size()));
        expected.resize(c.delays.size());
        EXPECT_EQ(lines, expected);
        // Each wait is real (unscaled) time on the world's clock, plus the frame the next attempt takes.
        for (size_t i = 0; i + 1 < warnedAt.size() && i < c.delays.size(); ++i) {
            const double delay = std::stod(c.delays[i]);
            // The small margin allows for rounding in the subtraction; the upper bound leaves
            // three frames, 0.05 seconds.
            EXPECT_GE(warnedAt[i + 1] - warnedAt[i], delay - 1e-6) << i;
            EXPECT_LE(warnedAt[i + 1] - warnedAt[i], delay + 3.0 / 60.0) << i;
        }
        // There is no last attempt: the service keeps trying after the delay has reached its cap.
        EXPECT_TRUE(service->isRetrieving());
    }
}

TEST_F(TimeServiceTest, RetryWaitsIgnoreTheTimeScale) {
    settings->ServerTimeEnabled = true;
    settings->TimeServers = {};
    world.time().SetTimeScale(0.0f);
    auto service = Make();
    service->Initialize();
    // 180 frames are 3 seconds. The third attempt would be due after 2 + 4 = 6 seconds, well
    // outside.
    world.Step(60 * 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);  // attempt 1 at once, attempt 2 after 2 real seconds
}

TEST_F(TimeServiceTest, TheFirstGoodAnswerWinsAndIsKeptForTheRun) {
    // One server never answers, one answers only when released, one answers at once. The first two
    // carry 2021 and the fast one 2020, so the year tells whose reply was taken.
    TestSntpServer silent(ReplyBuilder(kSeconds2021, 0).bytes, TestSntpServer::Mode::Silent);
    TestSntpServer held(ReplyBuilder(kSeconds2021, 0).bytes, TestSntpServer::Mode::HoldUntilReleased);
    TestSntpServer fast(ReplyBuilder(kSeconds2020, 0).bytes);
    settings->ServerTimeEnabled = true;
    settings->TimeServers = {silent.address(), held.address(), fast.address()};
    auto service = Make();
    int raised = 0;
    auto subscription = service->SubscribeServerTimeRetrieved([&] { ++raised; });
    service->Initialize();
    ASSERT_TRUE(PlayUntilSynchronised(*service));
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(service->isRetrieving());
    EXPECT_EQ(service->retrieveAttempts(), 0);
    // The routine ends with the first good reply, although two servers still owe theirs.
    EXPECT_EQ(RoutinesOnProvider(), 0u);

    // From now on the answer runs on the clock's stopwatch, not on the device time.
    const int64_t syncedAt = clock->StopwatchTicks();
    // Moves the device time ten years ahead. After 90 frames the server time must still be
    // 2020-01-01 plus 1.5 seconds, since only stopwatch ticks are added to the reply.
    clock->SetUtcNowTicks(DateTime(2030, 6, 1).Ticks());
    world.Step(90);
    const DateTime expected =
        DateTime(2020, 1, 1, DateTimeKind::Utc).AddTicks(clock->StopwatchTicks() - syncedAt);
    EXPECT_EQ(service->GetUtcTimeFromServerWithoutOffset().Result, expected);
    EXPECT_EQ(service->GetUtcTimeFromServer().Result, expected);
    EXPECT_EQ(GetPreferredUtcTime(*service), expected);

    // A late answer changes nothing, and nothing is asked again.
    held.Release();
    // Gives the released reply time to arrive; if it were accepted, the reading would jump to
    // 2021.
    world.Step(30);
    EXPECT_EQ(service->GetUtcTimeFromServerWithoutOffset().Result,
              DateTime(2020, 1, 1, DateTimeKind::Utc).AddTicks(clock->StopwatchTicks() - syncedAt));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(fast.requestCount(), 1u);
    // The other servers may not have counted their one request yet when the fast answer won:
    // what matters is that none was asked twice.
    EXPECT_LE(held.requestCount(), 1u);
    EXPECT_LE(silent.requestCount(), 1u);
}

TEST_F(TimeServiceTest, FailingServersAreLoggedAndTheAttemptRetried) {
    // Both servers answer, but neither reply is usable: one is a byte short of the 48-byte header,
    // the other has stratum 0 and a code in place of a time.
    TestSntpServer shortReply(ReplyBuilder(kSeconds2020, 0).Size(47).bytes);
    TestSntpServer kissOfDeath(ReplyBuilder(kSeconds2020, 0).Stratum(0).ReferenceId("RATE").bytes);
    settings->ServerTimeEnabled = true;
    settings->TimeServers = {shortReply.address(), kissOfDeath.address()};
    auto service = Make();
    service->Initialize();
    // Three warnings make up one full attempt: a failure for each server and the retry line.
    ASSERT_TRUE(PumpUntil([&] { return log.Count(LogLevel::Warning) >= 3; }, [&] { world.Frame(); }));
    const auto lines = log.Lines(LogLevel::Warning);
    const std::vector<std::string> failures = {
        "[TimeService] Failed to get time from " + shortReply.address() +
            ": reply of 47 bytes is shorter than 48",
        "[TimeService] Failed to get time from " + kissOfDeath.address() + ": kiss-of-death reply (RATE)"};
    // The order of the two failures depends on which reply comes first, so either is accepted. The
    // retry line follows both, because the attempt fails only when its last server has.
    EXPECT_TRUE((std::vector<std::string>{lines[0], lines[1]} == failures) ||
                (std::vector<std::string>{lines[1], lines[0]} == failures))
        << lines[0] << "\n"
        << lines[1];
    EXPECT_EQ(lines[2], "[TimeService] Retry NTP in 2 seconds (attempt 1)");
    EXPECT_FALSE(service->GetUtcTimeFromServer().IsSuccess);
    EXPECT_EQ(service->retrieveAttempts(), 1);
}

TEST_F(TimeServiceTest, OffsetShiftsEveryReadingAndSurvivesARestart) {
    // A zone one hour ahead makes local and UTC readings differ, so a mix-up of the two would
    // show.
    clock->SetZoneOffsetSeconds(3600);
    TestSntpServer server(ReplyBuilder(kSeconds2020, 0).bytes);
    settings->ServerTimeEnabled = true;
    settings->TimeServers = {server.address()};
    {
        auto service = Make();
        EXPECT_EQ(prefs->GetString("local:TimeOffsetSeconds"), "0");  // written on a fresh install
        EXPECT_EQ(service->GetUtcTime(), service->GetUtcTimeWithoutOffset());
        EXPECT_EQ(service->GetLocalTime(), service->GetUtcTime() + TimeSpan(1, 0, 0));
        EXPECT_EQ(service->GetLocalTime().Kind(), DateTimeKind::Local);
        service->Initialize();
        ASSERT_TRUE(PlayUntilSynchronised(*service));

        // Given in hours but stored in seconds: 24 becomes "86400". Local readings then lie 25
        // hours ahead, 24 from the offset and 1 from the zone.
        service->ApplyTimeOffset(24);
        const DateTime device = service->GetUtcTimeWithoutOffset();
        const DateTime trusted = service->GetUtcTimeFromServerWithoutOffset().Result;
        EXPECT_EQ(service->Offset(), TimeSpan::FromDays(1));
        EXPECT_EQ(service->GetUtcTime(), device + TimeSpan::FromDays(1));
        EXPECT_EQ(service->GetLocalTime(), device + TimeSpan::FromHours(25));
        EXPECT_EQ(service->GetUtcTimeFromServer().Result, trusted + TimeSpan::FromDays(1));
        EXPECT_EQ(service->GetLocalTimeFromServer().Result, trusted + TimeSpan::FromHours(25));
        EXPECT_EQ(prefs->GetString("local:TimeOffsetSeconds"), "86400");
        // The restart below reads the file anew, so the offset must be on disk by then.
        ASSERT_TRUE(prefs->Save());
    }
    // Replaced only after the block has ended, since the first service holds a plain pointer to
    // the old object.
    prefs = std::make_unique<Engine::Prefs>(dir / "prefs.json");
    auto restarted = Make();
    EXPECT_EQ(restarted->Offset(), TimeSpan::FromDays(1));
    EXPECT_EQ(restarted->GetUtcTime(), restarted->GetUtcTimeWithoutOffset() + TimeSpan::FromDays(1));
    restarted->ResetTimeOffset();
    EXPECT_EQ(restarted->GetUtcTime(), restarted->GetUtcTimeWithoutOffset());
    EXPECT_EQ(prefs->GetString("local:TimeOffsetSeconds"), "0");

    // One minute as the debug panel's single-precision sixtieth of an hour: whole milliseconds only.
    restarted->ApplyTimeOffset(0.016666668f);
    // The float is slightly more than a sixtieth, so the stored seconds come out a little above 60
    // and their text is not "60". The span itself is rounded to 60,000 milliseconds and equals one
    // minute exactly.
    EXPECT_EQ(restarted->Offset(), TimeSpan::FromMinutes(1));
    EXPECT_NE(prefs->GetString("local:TimeOffsetSeconds"), "60");
}

TEST_F(TimeServiceTest, ForcedFailureHidesTheServerTimeUntilCleared) {
    TestSntpServer server(ReplyBuilder(kSeconds2020, 0).bytes);
    settings->ServerTimeEnabled = true;
    settings->TimeServers = {server.address()};
    auto service = Make();
    service->Initialize();
    ASSERT_TRUE(PlayUntilSynchronised(*service));
    service->SetForceFailTimeRequests(true);
    EXPECT_FALSE(service->GetUtcTimeFromServer().IsSuccess);
    EXPECT_FALSE(service->GetLocalTimeFromServer().IsSuccess);
    EXPECT_FALSE(service->GetUtcTimeFromServerWithoutOffset().IsSuccess);
    EXPECT_EQ(GetPreferredUtcTime(*service), service->GetUtcTime());
    service->SetForceFailTimeRequests(false);
    // No frame has run since the flag was cleared, so this is the earlier answer: the flag hides
    // it and does not discard it.
    EXPECT_TRUE(service->GetUtcTimeFromServer().IsSuccess);
    EXPECT_EQ(GetPreferredUtcTime(*service).Year(), 2020);
}

TEST_F(TimeServiceTest, ResetRetrieveAttemptsStartsEvenWhenDisabledButNeverTwice) {
    TestSntpServer server(ReplyBuilder(kSeconds2020, 0).bytes);
    settings->TimeServers = {server.address()};
    auto service = Make();
    // Server time is off by default here, so this starts nothing and the retrieval comes from the
    // reset alone.
    service->Initialize();
    service->ResetRetrieveAttempts();
    EXPECT_TRUE(service->isRetrieving());
    service->ResetRetrieveAttempts();  // already running: nothing more is sent
    ASSERT_TRUE(PlayUntilSynchronised(*service));
    service->ResetRetrieveAttempts();  // already synchronised: nothing starts
    EXPECT_FALSE(service->isRetrieving());
    // One request in all covers both extra resets, the one during the retrieval and the one after
    // it.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(TimeServiceTest, DestroyingTheServiceStopsItsRoutine) {
    settings->ServerTimeEnabled = true;
    // An empty list keeps the service retrying, so its routine is sure to be alive when the
    // service is destroyed.
    settings->TimeServers = {};
    auto service = Make();
    service->Initialize();
    world.Step(2);
    EXPECT_EQ(RoutinesOnProvider(), 1u);
    service.reset();
    EXPECT_EQ(RoutinesOnProvider(), 0u);
    // Five seconds outlast the first wait of 2 seconds, after which a leftover routine would
    // resume in a destroyed service.
    world.Step(60 * 5);
}

// Built by the container: the reachability service keeps every datagram in while offline.
TEST_F(TimeServiceTest, ContainerBuiltServiceAsksNothingWhileTheNetworkIsUnreachable) {
    TestSntpServer server(ReplyBuilder(kSeconds2020, 0).bytes);
    settings->ServerTimeEnabled = true;
    settings->TimeServers = {server.address()};
    auto reachability = std::make_shared<FakeReachability>();
    Engine::DiContainer container;
    container.Bind<TimeServiceSettings>().FromInstance(settings);
    container.Bind<Utils::ICoroutineProvider>().FromInstance(
        *static_cast<Utils::ICoroutineProvider*>(provider));
    container.Bind<Engine::Prefs>().FromInstance(*prefs);
    container.Bind<Engine::World>().FromInstance(world);
    container.Bind<Platform::IReachability>().FromInstance(reachability);
    // Three contracts share one instance, so what is initialised is also what is read through
    // ITimeService.
    container.Bind<ITimeService, Engine::IInitializable, TimeService>().To<TimeService>().AsSingle();
    auto service = container.Resolve<TimeService>();
    EXPECT_EQ(container.Resolve<ITimeService>().get(), static_cast<ITimeService*>(service.get()));
    // Called by hand, because this test has a bare container and no project context to run
    // initialisables.
    service->Initialize();
    ASSERT_TRUE(PumpUntil([&] { return log.Count(LogLevel::Warning) >= 2; }, [&] { world.Frame(); }));
    EXPECT_EQ(log.Lines(LogLevel::Warning)[0],
              "[TimeService] Failed to get time from " + server.address() + ": the network is not reachable");
    // The server is up and would answer; the attempt is refused before a datagram leaves.
    EXPECT_EQ(server.requestCount(), 0u);

    // Nothing is restarted: the pending retry finds the network reachable and needs just one
    // request.
    reachability->answer = Platform::NetworkReachability::ReachableViaLocalAreaNetwork;
    ASSERT_TRUE(PlayUntilSynchronised(*service));
    EXPECT_EQ(server.requestCount(), 1u);
}

}  // namespace
}  // namespace Thornvale::Time
