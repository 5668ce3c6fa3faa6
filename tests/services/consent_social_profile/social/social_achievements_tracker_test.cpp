/*
 * Checks which achievement requests the tracker sends for game signals and at start-up. A rig
 * wires a real signal bus, hero save and id table to a recording social service, so a test fires a
 * signal and reads the requests it caused from one list. Signals count between Initialize and
 * Dispose, while the catch-up for heroes already owned runs from LateInitialize. The expected
 * texts carry both the kind of request and the achievement id it was sent under.
 */
#include "services/consent_social_profile/social/social_achievements_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/level/level.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "framework/commands/provider.h"
#include "framework/game/battle_signals.h"
#include "framework/game/level_signals.h"
#include "framework/game/neighbour_signals.h"
#include "framework/game/progression_signals.h"
#include "persistence/game_saves/heroes_save.h"
#include "tests/services/consent_social_profile/social/recording_social_service.h"

namespace {

namespace Signals = Bowfolk::Signals;
using Ombrel::Social::AchievementIds;
using Ombrel::Social::AchievementRole;
using Ombrel::Social::SocialAchievementsTracker;
using Strings = std::vector<std::string>;

struct TrackerRig {
    // This body runs after the members are built, so the tracker is constructed before the signals
    // are declared and before the first-win id is set. Both are in place by the time a test calls
    // Initialize.
    TrackerRig() {
        bus->DeclareSignal<Signals::PlayerShot>();
        bus->DeclareSignal<Signals::LevelWin>();
        bus->DeclareSignal<Signals::ArrowExplosion>();
        bus->DeclareSignal<Signals::UpgradeArmy>();
        bus->DeclareSignal<Signals::OpenNewLand>();
        bus->DeclareSignal<Signals::GodStatueUpgraded>();
        bus->DeclareSignal<Signals::RecruitedNewHero>();
        bus->DeclareSignal<Signals::HeroUpgraded>();
        bus->DeclareSignal<Signals::LevelFailed>();
        bus->DeclareSignal<Bowfolk::UnitKilled>();
        // A deployment's id for one role; the others are asked for under their roles' names.
        ids->Set(AchievementRole::FirstWin, "CgkI_win");
    }
    Engine::World world;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<SocialTesting::RecordingSocialService> social =
        std::make_shared<SocialTesting::RecordingSocialService>();
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroes =
        std::make_shared<Thornvale::Bowfolk::Save::HeroesSave>();
    std::shared_ptr<AchievementIds> ids = std::make_shared<AchievementIds>();
    // Holds no battle.
    std::shared_ptr<Thornvale::Core::Provider<Bowfolk::Level>> level =
        std::make_shared<Thornvale::Core::Provider<Bowfolk::Level>>();
    // Declared last because members are initialised in declaration order, and the tracker is given
    // all the ones above except the world.
    SocialAchievementsTracker tracker{bus, social, heroes, level, ids};
};

TEST(SocialAchievementsTracker, EachSignalSendsItsRequestsInOrderEveryTimeAndNoneOnceDisposed) {
    struct Case {
        const char* name;
        std::function<void(Engine::SignalBus&)> fire;
        Strings requests;
    };
    // Builds a signal source for one upgrade type. It keeps the bare pointer, which is fine for
    // string literals as they live as long as the program; a temporary string's text would dangle.
    const auto upgrade = [](const char* type) {
        return [type](Engine::SignalBus& bus) { bus.Fire(Signals::UpgradeArmy{type}); };
    };
    // The type of an army upgrade picks the requests, with exact case: "Castle" sends an unlock
    // and an increment, "castle" sends nothing. Where a row has two entries, their order is
    // checked too.
    const Case cases[] = {
        {"PlayerShot",
         [](Engine::SignalBus& bus) { bus.Fire(Signals::PlayerShot(Bowfolk::ShotData{})); },
         {"Unlock FirstShot"}},
        {"LevelWin", [](Engine::SignalBus& bus) { bus.Fire(Signals::LevelWin(1, 1)); }, {"Unlock CgkI_win"}},
        {"ArrowExplosion",
         [](Engine::SignalBus& bus) { bus.Fire(Signals::ArrowExplosion{}); },
         {"Unlock FirstArrowExplosion"}},
        {"OpenNewLand", [](Engine::SignalBus& bus) { bus.Fire(Signals::OpenNewLand{}); }, {"Unlock NewLand"}},
        {"GodStatueUpgraded",
         [](Engine::SignalBus& bus) {
             bus.Fire(Signals::GodStatueUpgraded{"Zeus", 2});
         },
         {"Unlock GodStatueUpgrade"}},
        {"HeroUpgraded",
         [](Engine::SignalBus& bus) {
             bus.Fire(Signals::HeroUpgraded{"Merlin", 2});
         },
         {"Unlock HeroUpgrade"}},
        {"RecruitedNewHero",
         [](Engine::SignalBus& bus) { bus.Fire(Signals::RecruitedNewHero{"Merlin"}); },
         {"Unlock FirstHero", "Increment HeroesRecruited 1"}},
        {"LevelFailed",
         [](Engine::SignalBus& bus) { bus.Fire(Signals::LevelFailed(Bowfolk::LevelInfo{})); },
         {"Increment LevelFailures 1"}},
        {"UnitKilled",
         [](Engine::SignalBus& bus) { bus.Fire(Bowfolk::UnitKilled(5)); },
         {"Increment UnitKillsA 1", "Increment UnitKillsB 1"}},
        {"Army upgrade", upgrade("Army"), {"Unlock FirstArmyUpgrade"}},
        {"Castle upgrade", upgrade("Castle"), {"Unlock FirstCastleUpgrade", "Increment CastleUpgrades 1"}},
        {"Gear upgrade", upgrade("Gear"), {"Increment GearUpgrades 1"}},
        // Its own nothing, and without a battle the maximum check sends nothing either.
        {"GoldReward upgrade", upgrade("GoldReward"), {}},
        {"lower-case castle", upgrade("castle"), {}},
    };
    TrackerRig rig;
    rig.tracker.Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fired twice because the tracker keeps no note of what it has sent: the second signal
        // must send the same requests again, unlocks included.
        for (int time = 0; time < 2; ++time) {
            rig.social->requests.clear();
            c.fire(*rig.bus);
            EXPECT_EQ(rig.social->requests, c.requests) << "firing " << time + 1;
        }
    }
    rig.tracker.Dispose();
    rig.social->requests.clear();
    // The bus and its signals live on after Dispose, so firing still works; it just must no longer
    // reach the social service.
    for (const Case& c : cases) c.fire(*rig.bus);
    EXPECT_TRUE(rig.social->requests.empty());
}

TEST(SocialAchievementsTracker, AVolleyOfKillsSendsTwoIncrementsPerKill) {
    TrackerRig rig;
    rig.tracker.Initialize();
    for (int kill = 0; kill < 50; ++kill) rig.bus->Fire(Bowfolk::UnitKilled(3));
    // Fifty kills at two requests each make 100: increments are sent one by one and not merged.
    // The fixed even size also keeps the pairwise read at i + 1 inside the list.
    ASSERT_EQ(rig.social->requests.size(), 100u);
    for (size_t i = 0; i < rig.social->requests.size(); i += 2) {
        EXPECT_EQ(rig.social->requests[i], "Increment UnitKillsA 1");
        EXPECT_EQ(rig.social->requests[i + 1], "Increment UnitKillsB 1");
    }
}

TEST(SocialAchievementsTracker, TheStartUpCatchUpCountsTheOwnedHeroes) {
    struct Case {
        int owned;
        int notOwned;
        Strings requests;
    };
    // The edge lies between two and three owned heroes. Up to two, the unlock goes out alone; from
    // three on, an increment follows with the full number owned, so 3 sends 3 and 5 sends 5.
    // Heroes in the save that are not bought do not count, as the first row shows.
    const Case cases[] = {
        {0, 2, {}},
        {1, 1, {"Unlock FirstHero"}},
        {2, 0, {"Unlock FirstHero"}},
        {3, 1, {"Unlock FirstHero", "Increment HeroesRecruited 3"}},
        {5, 0, {"Unlock FirstHero", "Increment HeroesRecruited 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owned << " owned");
        // A fresh rig for each row, as heroes created for one row would otherwise be counted in
        // the next.
        TrackerRig rig;
        // The lower indexes are the bought ones: with 3 owned and 1 not, hero0 to hero2 are bought
        // and hero3 is not.
        for (int i = 0; i < c.owned + c.notOwned; ++i)
            rig.heroes->Create("hero" + std::to_string(i))->SetIsBought(i < c.owned);
        // The save has to be filled before this call, which reads it. Initialize is left out, so
        // the requests come from the catch-up and not from a signal.
        rig.tracker.LateInitialize();
        EXPECT_EQ(rig.social->requests, c.requests);
    }
}

}  // namespace
