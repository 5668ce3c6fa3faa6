/*
 * Fires the slingshot mode's signals at the analytics event router and checks the events it passes
 * to the tracker. The rig binds a recording tracker, a level provider, attempt statistics and
 * prefs in a container, then builds the router from it with a clock the test sets by hand. The
 * tests cover a full round, an attempt left midway, offers shown for lack of tickets, upgrades,
 * and pauses. Expected times and percentages follow from the clock and from the level length of
 * 200 that Launch uses.
 */
#include "services/ads_analytics/analytics/slingshot_analytics_event_router.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "framework/game/neighbour_signals.h"
#include "services/ads_analytics/contracts/offer_analytics_context.h"
#include "slingshot/contracts/i_slingshot_game_statistics.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using namespace SlingshotGame;
using Bowfolk::AnalyticsValue;
using Bowfolk::GameEventParameters;
using Router = Bowfolk::Analytics::SlingshotAnalyticsEventRouter;

struct Tracked {
    std::vector<std::string> tags;
    std::string name;
    GameEventParameters parameters;
};

// The using line keeps the base class's other TrackGameEvent overloads visible, which the override
// would otherwise hide.
class RecordingTracker final : public Bowfolk::IAnalyticsGameEventTracker {
public:
    using Bowfolk::IAnalyticsGameEventTracker::TrackGameEvent;
    void TrackGameEvent(const std::vector<std::string>& tags, const std::string& eventName,
                        GameEventParameters& parameters) override {
        // Stores a copy of the parameters, so what the caller does with its map afterwards does
        // not change the record.
        events.push_back({tags, eventName, parameters});
    }
    std::vector<Tracked> events;
};

class FixedLevel final : public ISlingshotLevelProvider {
public:
    int CurrentLevelNumber() const override { return level; }
    void MoveTo(int levelNumber) override { level = levelNumber; }
    Engine::Event<>& UpdatedEvent() override { return updated; }
    // Tests read the level through Launch, and the expected level_number of 4 comes from here.
    int level = 4;
    Engine::Event<> updated;
};

class CountedAttempts final : public ISlingshotGameStatistics {
public:
    int TotalAttempts() const override { return 0; }
    int GetAttempts(int levelNumber) const override {
        // Looked up with find, so asking about an unknown level gives 0 without adding an entry;
        // operator[] would not compile in this const method.
        const auto at = attempts.find(levelNumber);
        return at == attempts.end() ? 0 : at->second;
    }
    bool IsFirstAttempt(int levelNumber) const override { return GetAttempts(levelNumber) == 0; }
    void RegisterAttempt(int levelNumber) override { ++attempts[levelNumber]; }
    bool HasFreeRouletteAttempt(int) const override { return false; }
    bool TryConsumeFreeRouletteAttempt(int) override { return false; }
    std::map<int, int> attempts;
};

// Calls DeclareSignal once per listed type, by a fold over the comma operator.
template <typename... T>
void Declare(Engine::SignalBus& bus) {
    (bus.DeclareSignal<T>(), ...);
}

// The router on a bus with the mode's signals, over a level provider, the statistics and prefs.
struct Rig {
    explicit Rig(const std::string& storedResult = "") {
        Declare<SlingshotSceneLoaded, SlingshotStuntmanLaunched, ISlingshotLevelEnding,
                SlingshotLevelCompleting, SlingshotLevelFailing, SlingshotAttemptLeaving, SlingshotExited,
                SlingshotApplicationPauseChanged, SlingshotUpgradePurchased, SlingshotTicketOfferOpened,
                SlingshotTicketOfferClosed, Bowfolk::OfferAnalyticsEvent>(bus());
        // Written before the router is built and initialized, so the router starts with this
        // result as the last one.
        if (!storedResult.empty()) prefs->SetString(Router::LastLevelResultKey, storedResult);
        container.Bind<Bowfolk::IAnalyticsGameEventTracker>().FromInstance(tracker);
        container.Bind<ISlingshotLevelProvider>().FromInstance(level);
        container.Bind<ISlingshotGameStatistics>().FromInstance(statistics);
        container.Bind<Engine::Prefs>().FromInstance(prefs);
        Engine::Injector injector(container);
        router = std::make_unique<Router>(injector);
        // Set ahead of Initialize so that the router reads the test's time from the start.
        router->Clock = [this] { return clock; };
        router->Initialize();
    }
    // Disposes of the router while the bus, the prefs and the clock it uses still exist.
    ~Rig() { router->Dispose(); }
    Engine::SignalBus& bus() { return container.signalBus(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Tracked& e : tracker->events) out.push_back(e.name);
        return out;
    }
    // Needs at least one recorded event, since back() on an empty vector is undefined.
    const GameEventParameters& Last() const { return tracker->events.back().parameters; }
    void Launch() { bus().Fire(SlingshotStuntmanLaunched(level->level, "Canyon", 1, 9, 2, 200.0f)); }

    Engine::Testing::TempDirectory data;
    // Declared before the router, so the signal bus the container owns is destroyed after it.
    Engine::DiContainer container;
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
    std::shared_ptr<FixedLevel> level = std::make_shared<FixedLevel>();
    std::shared_ptr<CountedAttempts> statistics = std::make_shared<CountedAttempts>();
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(data / "prefs.json");
    std::unique_ptr<Router> router;
    double clock = 10.0;
};

TEST(SlingshotAnalyticsEventRouter, ARoundOfTheModeIsReportedInOrderWithTheTagAmAndTheResultStored) {
    // The first attempt starts at clock 10 and fails at 22, which gives a time of 12; a distance
    // of 50 out of 200 gives a progress of 25. The second Exited must add no event, and the two
    // launches make the shots_count of 2.
    Rig rig;
    rig.bus().Fire(SlingshotSceneLoaded{});
    rig.Launch();
    rig.clock = 22.0;
    rig.bus().Fire(SlingshotLevelFailing(50.0f, false));
    rig.Launch();
    rig.bus().Fire(SlingshotLevelCompleting(210.0f, true));
    rig.bus().Fire(SlingshotExited{});
    rig.bus().Fire(SlingshotExited{});
    EXPECT_EQ(rig.Names(), (std::vector<std::string>{"slingshot_enter", "level_start", "level_finish",
                                                     "level_start", "level_finish", "slingshot_exit"}));
    for (const Tracked& e : rig.tracker->events) {
        EXPECT_EQ(e.tags, std::vector<std::string>{"am"});
        EXPECT_EQ(*e.parameters.Find("game_mode"), AnalyticsValue(std::string("slingshot")));
    }
    EXPECT_EQ(*rig.tracker->events[0].parameters.Find("level_number"), AnalyticsValue(4));
    EXPECT_EQ(*rig.tracker->events[2].parameters.Find("progress"), AnalyticsValue(25));
    EXPECT_EQ(*rig.tracker->events[2].parameters.Find("time"), AnalyticsValue(12));
    // A win reports the float 100, a loss an integer; AnalyticsValue tells the two types apart, so
    // the literal here has to be a float.
    EXPECT_EQ(*rig.tracker->events[4].parameters.Find("progress"), AnalyticsValue(100.0f));
    EXPECT_EQ(*rig.tracker->events[5].parameters.Find("shots_count"), AnalyticsValue(2));
    // The failed attempt came first, so the stored result is that of the latest finished attempt.
    EXPECT_EQ(rig.prefs->GetString(Router::LastLevelResultKey), "win");
}

TEST(SlingshotAnalyticsEventRouter, TheShootersDistanceAndFlightControlMakeALeftAttemptsFinish) {
    Rig rig;
    std::optional<Router::ShooterReading> shooter;
    // Captured by reference, so that later assignments to the local variable change what the
    // router reads. It is empty during the launch.
    rig.router->Shooter = [&] { return shooter; };
    rig.Launch();
    shooter = Router::ShooterReading{60.0f, false};
    rig.router->Tick();
    shooter = Router::ShooterReading{80.0f, true};
    // The reading changes after the last Tick. Leaving has to read it again: 80 of 200 gives 40,
    // where the 60 seen by the Tick would give 30 and no flight control.
    rig.bus().Fire(SlingshotAttemptLeaving{});
    const GameEventParameters& finish = rig.Last();
    EXPECT_EQ(*finish.Find("result"), AnalyticsValue(std::string("leave")));
    EXPECT_EQ(*finish.Find("progress"), AnalyticsValue(40)) << "read once more on leaving";
    EXPECT_EQ(*finish.Find("flight_control_used"), AnalyticsValue(true));
    // Leaving an attempt is reported as a result but not stored as the last one.
    EXPECT_EQ(rig.prefs->GetString(Router::LastLevelResultKey), "");
}

TEST(SlingshotAnalyticsEventRouter, ATicketOfferForLackOfTicketsIsABlockClosedOnlyByItsOwnRequest) {
    Rig rig;
    // The rig's level is 4, so two attempts made there turn the blocked one into number 3.
    rig.statistics->attempts[4] = 2;
    rig.bus().Fire(SlingshotTicketOfferOpened("request-1"));
    // A second request while the block is open neither sends an event nor takes the block over, so
    // closing it below changes nothing.
    rig.bus().Fire(SlingshotTicketOfferOpened("request-2"));
    rig.bus().Fire(SlingshotTicketOfferClosed("request-2", false));
    ASSERT_EQ(rig.Names(), std::vector<std::string>{"slingshot_attempt_blocked"});
    EXPECT_EQ(*rig.Last().Find("attempt_count"), AnalyticsValue(3)) << "the attempt it would have been";
    // Closing with true gives the result "unavailable".
    rig.bus().Fire(SlingshotTicketOfferClosed("request-1", true));
    ASSERT_EQ(rig.Names().back(), "slingshot_attempt_block_result");
    EXPECT_EQ(*rig.Last().Find("result"), AnalyticsValue(std::string("unavailable")));

    rig.bus().Fire(SlingshotTicketOfferOpened("request-3"));
    auto context = std::make_shared<const Bowfolk::OfferAnalyticsContext>(
        "slingshot_tickets_free", "base", "tickets_offer_free", "not_enough_tickets", "", false, 1, -1, 0.0f,
        "ad");
    // The purchase itself resolves the block, with the currency "ad" as the purchase method. The
    // close that follows finds nothing open, so the total stays at two blocks and two results.
    rig.bus().Fire(Bowfolk::OfferAnalyticsEvent{context, "purchase"});
    EXPECT_EQ(*rig.Last().Find("purchase_method"), AnalyticsValue(std::string("ad")));
    rig.bus().Fire(SlingshotTicketOfferClosed("request-3", false));
    EXPECT_EQ(rig.Names().size(), 4u) << "the purchase closed it";
}

struct UpgradeCase {
    SlingshotUpgradeType type;
    std::optional<std::string> resource;  // none: nothing is sent
};

TEST(SlingshotAnalyticsEventRouter, UpgradesAreReportedByTheirResourceButTheJetpacksAndUnknownOnesAreNot) {
    const UpgradeCase cases[] = {
        {SlingshotUpgradeType::LaunchForce, "launch_force"},
        {SlingshotUpgradeType::Aerodynamics, "aerodynamics"},
        {SlingshotUpgradeType::Income, "income"},
        {SlingshotUpgradeType::Jetpack, std::nullopt},
        {static_cast<SlingshotUpgradeType>(9), std::nullopt},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Rig rig("lose");
        Engine::LogCapture log;
        rig.bus().Fire(SlingshotUpgradePurchased(c.type, 3));
        if (!c.resource) {
            EXPECT_TRUE(rig.tracker->events.empty());
            continue;
        }
        ASSERT_EQ(rig.Names(), std::vector<std::string>{"slingshot_upgrade"});
        // The whole map is compared, so an additional parameter fails the case as well. The "lose"
        // comes from the result stored before the router started.
        EXPECT_EQ(rig.Last(), (GameEventParameters{{"resource", *c.resource},
                                                   {"level", 3},
                                                   {"last_level_result", std::string("lose")},
                                                   {"game_mode", std::string("slingshot")}}));
    }
}

// The attempt runs from 10 to 55, of which 20 to 50 is paused: 45 - 30 = 15.
TEST(SlingshotAnalyticsEventRouter, APauseOfTheApplicationIsNoPlayTime) {
    Rig rig;
    rig.Launch();
    rig.clock = 20.0;
    rig.bus().Fire(SlingshotApplicationPauseChanged(true));
    rig.clock = 50.0;
    rig.bus().Fire(SlingshotApplicationPauseChanged(false));
    rig.clock = 55.0;
    rig.bus().Fire(SlingshotLevelFailing(10.0f, false));
    EXPECT_EQ(*rig.Last().Find("time"), AnalyticsValue(15));
}

}  // namespace
