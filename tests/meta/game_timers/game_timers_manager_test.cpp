/*
 * Checks how sale countdowns are started, ticked, saved and taken over from old prefs. A TimersRun
 * is one session: Load restores or prepares the state, GetTimer starts a countdown on the first
 * request, stepping the world ticks it, and Serialize gives the record that a later session loads.
 * Game time and the manual clock are separate: the clock sets the start and the time left at
 * creation, frames drive the ticks, and a test moves either without the other.
 */
#include "meta/game_timers/game_timers_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/datetime/time_zone.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "framework/services/coroutine_provider.h"
#include "persistence/game_configs/game_timers_settings.h"
#include "persistence/game_saves/legacy_player_prefs_mutator.h"
#include "tests/economy/shop/shop_test_support.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Bowfolk::GameTimersManager;
using Bowfolk::TimerId;
using Engine::DateTime;
using Engine::TimeSpan;
namespace Save = Thornvale::Bowfolk::Save;

// One run of the game: a world with a routine host, the clock and the timer lengths.
struct TimersRun {
    explicit TimersRun(int32_t minutes = 120, bool withSetup = true) {
        Engine::WorldOptions options;
        // A quarter of a second per frame has an exact binary form, so four steps add up to one
        // second without rounding.
        options.frameDelta = 0.25;
        world = std::make_unique<Engine::World>(options);
        host = world->CreateGameObject("Routines")->AddComponent<Thornvale::Utils::CoroutineProvider>();
        auto settings = std::make_shared<Bowfolk::Settings::GameTimersSettings>();
        if (withSetup) settings->SetSetups({{Bowfolk::Settings::GameTimersId::TrollSale, minutes}});
        // The routine host and the clock are passed as pointers without an owner, so the manager
        // does not delete them: the world and this struct do. The manager is the last member and
        // is therefore destroyed before both.
        manager.UseSources(
            settings, std::shared_ptr<Thornvale::Utils::ICoroutineProvider>(std::shared_ptr<void>(), host),
            std::shared_ptr<const Thornvale::Time::ITimeService>(std::shared_ptr<void>(), &clock));
    }
    // Loads a save (none: a fresh start) and starts the countdown.
    void Load(std::shared_ptr<GameTimersManager::SaveData> save = nullptr) {
        if (save)
            manager.Deserialize(std::move(save), clock.now);
        else
            manager.PrepareInitial();
        manager.OnPostLoad(TimeSpan(), clock.now);
    }

    ShopTesting::ManualClock clock;
    std::unique_ptr<Engine::World> world;
    Thornvale::Utils::CoroutineProvider* host = nullptr;
    GameTimersManager manager;
};

TEST(GameTimersManager, ASaleStartsWhenFirstAskedAndRunsOnAcrossARestartUntilItIsOver) {
    std::shared_ptr<GameTimersManager::SaveData> saved;
    {
        TimersRun run;
        run.clock.now = DateTime(2026, 3, 7, 10, 0, 0, Engine::DateTimeKind::Utc);
        run.Load();
        auto timer = run.manager.GetTimer(TimerId::TrollSale);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->TimerText(), "TIME LEFT: 2:00:00");
        EXPECT_EQ(run.manager.GetTimer(TimerId::TrollSale), timer) << "one timer per id";
        run.world->Step(4);  // one second of game time
        EXPECT_EQ(timer->TimerText(), "TIME LEFT: 1:59:59");
        // Eight steps are two seconds, 1:59:59 to 1:59:57, while the clock stays at 10:00: ticks
        // alone move the text.
        run.world->Step(8);
        EXPECT_EQ(timer->TimerText(), "TIME LEFT: 1:59:57");
        saved = run.manager.Serialize();
    }
    ASSERT_EQ(saved->LastTimerStartsTimeStamps.count(TimerId::TrollSale), 1u);
    {
        TimersRun run;
        // 11:30 is 90 minutes after the stored start, which leaves 120 - 90 = 30 minutes.
        run.clock.now = DateTime(2026, 3, 7, 11, 30, 0, Engine::DateTimeKind::Utc);
        run.Load(saved);
        auto timer = run.manager.GetTimer(TimerId::TrollSale);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->TimerText(), "TIME LEFT: 30:00") << "the stored start is kept, not restarted";
        EXPECT_EQ(run.manager.lastTimerStartsTimeStamps().at(TimerId::TrollSale),
                  DateTime(2026, 3, 7, 10, 0, 0, Engine::DateTimeKind::Utc));
    }
    {
        TimersRun run;
        // Exactly two hours after the start: with nothing left, the timer is over from the moment
        // it is made.
        run.clock.now = DateTime(2026, 3, 7, 12, 0, 0, Engine::DateTimeKind::Utc);
        run.Load(saved);
        auto timer = run.manager.GetTimer(TimerId::TrollSale);
        EXPECT_FALSE(timer->Active());
        EXPECT_EQ(timer->TimerText(), "");
        int over = 0;
        Engine::Connection c = timer->OnTimeOver().Subscribe([&] { ++over; });
        run.world->Step(40);
        EXPECT_EQ(over, 0) << "a timer that is over is not ticked any more";
    }
}

TEST(GameTimersManager, AStartAfterASaveLeavesTheRecordHandedToThatSave) {
    TimersRun run;
    run.clock.now = DateTime(2026, 3, 7, 10, 0, 0, Engine::DateTimeKind::Utc);
    // An empty save and not a fresh start: PrepareInitial enters a start of MinValue for the id,
    // so the handed map would not be empty below.
    run.Load(std::make_shared<GameTimersManager::SaveData>());
    const auto handed = run.manager.Serialize();
    EXPECT_EQ(run.manager.Serialize(), handed) << "unchanged: the same record again, no copy";
    // Asking for the timer records a start. The manager must put it in a new record, since the
    // save still holds the old one.
    ASSERT_NE(run.manager.GetTimer(TimerId::TrollSale), nullptr);
    EXPECT_TRUE(handed->LastTimerStartsTimeStamps.empty()) << "the handed record never changes";
    EXPECT_EQ(run.manager.Serialize()->LastTimerStartsTimeStamps.at(TimerId::TrollSale), run.clock.now);
}

TEST(GameTimersManager, TheLastSecondRaisesTimeOverOnceAndTheTimerStaysAtZero) {
    TimersRun run(1);
    run.clock.now = DateTime(2026, 3, 7, 10, 0, 0, Engine::DateTimeKind::Utc);
    run.Load();
    auto timer = run.manager.GetTimer(TimerId::TrollSale);
    int over = 0;
    Engine::Connection c = timer->OnTimeOver().Subscribe([&] { ++over; });
    // 59 of 60 seconds pass, then five more: the end comes on the first of these, and the four
    // seconds after it must raise nothing.
    run.world->Step(4 * 59);
    EXPECT_EQ(timer->TimerText(), "TIME LEFT: 00:01");
    run.world->Step(4 * 5);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(timer->TimerText(), "");
    EXPECT_EQ(timer->RemainingSeconds(), 0);
}

TEST(GameTimersManager, AnIdWithoutALengthHasNoTimerAndStartsNothing) {
    Engine::Log::SetConsoleEnabled(false);
    // No length is set up for the id. The start must still read MinValue, which shows that the
    // refused request has not marked the sale as begun.
    TimersRun run(120, false);
    run.Load();
    EXPECT_EQ(run.manager.GetTimer(TimerId::TrollSale), nullptr);
    EXPECT_EQ(run.manager.lastTimerStartsTimeStamps().at(TimerId::TrollSale), DateTime::MinValue);
    Engine::Log::SetConsoleEnabled(true);
}

TEST(GameTimersManager, TheFirstSaveTakesTheOldSaleStartOnlyWhenItIsAPackedDate) {
    Engine::Log::SetConsoleEnabled(false);
    const DateTime bought(2026, 3, 7, 9, 0, 0, Engine::DateTimeKind::Utc);
    struct Case {
        const char* what;
        std::string stored;
        bool oldProgress;
        DateTime start;
    };
    // The old value is the decimal text of what ToBinary returns. The text 12.5 must not be read
    // as 12, and a good date still counts for nothing without old progress.
    const Case cases[] = {
        {"a packed date", std::to_string(bought.ToBinary(Engine::TimeZone::Utc())), true, bought},
        {"null", "null", true, DateTime::MinValue},
        {"empty", "", true, DateTime::MinValue},
        {"not a number", "yesterday", true, DateTime::MinValue},
        {"a fraction", "12.5", true, DateTime::MinValue},
        {"no old progress", std::to_string(bought.ToBinary(Engine::TimeZone::Utc())), false,
         DateTime::MinValue},
    };
    for (const Case& c : cases) {
        Engine::Testing::TempDirectory dir;
        auto prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
        if (c.oldProgress) prefs->SetInt("G_LevelsPlayed", 7);
        prefs->SetString("LastBuyTrollTime", c.stored);
        auto mutator = std::make_shared<Save::PlayerPrefsMutator>(prefs, 1);
        mutator->Initialize();
        TimersRun run;
        run.manager.UseLegacySources(mutator, Save::LegacyPrefsReader(prefs, nullptr));
        // Only the preparation runs here, without OnPostLoad or a request for the timer, so the
        // start checked below comes from the old prefs.
        run.manager.PrepareInitial();
        EXPECT_EQ(run.manager.lastTimerStartsTimeStamps().at(TimerId::TrollSale), c.start) << c.what;
    }
    Engine::Log::SetConsoleEnabled(true);
}

}  // namespace
