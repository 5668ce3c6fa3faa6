/*
 * Checks what the router sends for level, upgrade, ad and buff signals: event names, tags,
 * parameters and their order. The table-driven tests give each case its own RouterRig, so neither
 * the log nor the stored values carry over from one case to the next. A case fires signals into
 * the rig and then reads the log, filtered by name or whole where nothing else may be sent. Level
 * indexes in the cases count from 0, while the reported level numbers count from 1.
 */
#include "services/ads_analytics/analytics/game_analytics_event_router.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/services/ads_analytics/analytics/game_analytics_event_router_rig.h"

namespace {

using Bowfolk::AnalyticsValue;
using Bowfolk::GameEventParameters;
using Bowfolk::LevelInfo;
using Bowfolk::Signals::LevelState;
using RouterTesting::RouterRig;
using RouterTesting::Sent;
namespace S = Bowfolk::Signals;

// Gives nullptr when the event has no such key, so a test that is unsure of the key asserts on the
// pointer before it dereferences it. The pointer leads into `sent` and is valid only as long as
// that object.
const AnalyticsValue* Find(const Sent& sent, const char* key) {
    return sent.parameters.Find(key);
}

// Puts the warnings before the errors, one per line, whatever order they were logged in. It serves
// as the failure message when a count of log lines is wrong.
std::string Text(const Engine::LogCapture& capture) {
    std::string text;
    for (Engine::LogLevel level : {Engine::LogLevel::Warning, Engine::LogLevel::Error})
        for (const std::string& line : capture.Lines(level)) text += line + "\n";
    return text;
}

TEST(GameAnalyticsEventRouter, EachLevelEndReportsItsResultProgressKindAndTimeAfterTheLevelParameters) {
    struct Case {
        const char* name;
        std::function<void(RouterRig&)> finish;
        AnalyticsValue result;
        AnalyticsValue progress;
        // What the prefs must hold afterwards, which can differ from the reported result: a
        // restart reports "exit_menu", yet the stored value is "win", the same as on a fresh
        // install.
        const char* storedResult;
    };
    const Case cases[] = {
        {"a win is 100 as a float", [](RouterRig& r) { r.Fire(S::LevelCompleted(r.Level(1.0f))); },
         std::string("win"), 100.0f, "win"},
        {"a loss at 42.7 % is the integer 42", [](RouterRig& r) { r.Fire(S::LevelFailed(r.Level(0.427f))); },
         std::string("lose"), int32_t{42}, "lose"},
        {"a restart at 99.9 % is 99, with the screen's method as the result",
         [](RouterRig& r) { r.Fire(S::LevelRestarted(r.Level(0.999f), "exit_menu")); },
         std::string("exit_menu"), int32_t{99}, "win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 4 is reported as location 1, level 5, while the level's name keeps the index,
        // "Castle_4".
        RouterRig rig(4);  // the fifth level of the first land, a boss
        rig.Fire(S::LevelStarted(rig.Level()));
        // The reported time drops the fraction: 150 frames are 2.5 s, and the event says 2.
        rig.Frames(150);  // 2.5 s on the game clock
        c.finish(rig);
        const std::vector<Sent> finishes = rig.Named("level_finish");
        ASSERT_EQ(finishes.size(), 1u);
        const Sent& f = finishes[0];
        EXPECT_EQ(f.tags, std::vector<std::string>{"am"});
        EXPECT_TRUE(f.throughTracker);
        std::vector<std::string> keys;
        for (const auto& [key, value] : f.parameters) keys.push_back(key);
        // Only the first twelve keys are pinned, in their exact order: eight that describe the
        // level, then four that describe its end. Further parameters may follow without failing
        // this check.
        const std::vector<std::string> leading(keys.begin(), keys.begin() + 12);
        EXPECT_EQ(leading, (std::vector<std::string>{"location_number", "level_number", "level_name",
                                                     "level_count", "level_diff", "level_loop", "level_type",
                                                     "game_mode", "result", "progress", "continue", "time"}));
        EXPECT_EQ(*Find(f, "location_number"), AnalyticsValue(int32_t{1}));
        EXPECT_EQ(*Find(f, "level_number"), AnalyticsValue(int32_t{5}));
        EXPECT_EQ(*Find(f, "level_name"), AnalyticsValue(std::string("Castle_4")));
        // The pack's difficulty of 1.0 is reported as the word "medium", and its "Boss" type in
        // lower case.
        EXPECT_EQ(*Find(f, "level_diff"), AnalyticsValue(std::string("medium")));
        EXPECT_EQ(*Find(f, "level_type"), AnalyticsValue(std::string("boss")));
        EXPECT_EQ(*Find(f, "game_mode"), AnalyticsValue(std::string("classic")));
        EXPECT_EQ(*Find(f, "result"), c.result);
        EXPECT_EQ(*Find(f, "progress"), c.progress);
        EXPECT_EQ(*Find(f, "time"), AnalyticsValue(int32_t{2}));
        EXPECT_EQ(rig.prefs->GetString("local:LastLevelResult"), c.storedResult);
        // The end of a level, a restart included, must not send another start event.
        EXPECT_EQ(rig.Named("level_start").size(), 1u);
    }
}

TEST(GameAnalyticsEventRouter, BadLevelInputIsReportedAsZeroWithOneWarningAndATimeWithoutAStartIsZero) {
    // Set up before the rig, so that warnings logged while the router is being built would count
    // as well.
    Engine::LogCapture capture;
    RouterRig rig;
    LevelInfo broken = rig.Level(0.5f);
    // Both numbers are made negative on a copy; the rig's own level stays valid and is used for
    // the second signal below.
    broken.levelNumber = -3;
    broken.locationNumber = -1;
    rig.Frames(600);  // analytics came up ten seconds into a level whose start it never heard
    rig.Fire(S::LevelFailed(broken));
    rig.Fire(S::LevelLeaved(rig.Level(0.25f), 12.7f));
    const std::vector<Sent> finishes = rig.Named("level_finish");
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_EQ(*Find(finishes[0], "level_number"), AnalyticsValue(int32_t{0}));
    EXPECT_EQ(*Find(finishes[0], "location_number"), AnalyticsValue(int32_t{0}));
    // Without a start there is nothing to measure from, so the result is 0 and not the ten seconds
    // that have passed on the clock.
    EXPECT_EQ(*Find(finishes[0], "time"), AnalyticsValue(int32_t{0}));
    EXPECT_EQ(*Find(finishes[1], "result"), AnalyticsValue(std::string("leave")));
    // For a left level the time comes from the signal itself, 12.7 cut to 12, so it needs no start
    // event either.
    EXPECT_EQ(*Find(finishes[1], "time"), AnalyticsValue(int32_t{12})) << "the saved time of the left level";
    // Two bad fields in one signal still make a single warning, and the valid second signal adds
    // none.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u) << Text(capture);
}

TEST(GameAnalyticsEventRouter, AWinReportsTheAbilitiesBoostersAndHeroOfItsLevelThenForgetsThem) {
    RouterRig rig;
    // The start-buffs screen closes before the level starts: its context is kept for that start.
    const Bowfolk::StartBuffEntry buffs[] = {
        {"Double-Gold", true, ""}, {"Hero", true, "Knight"}, {"Shield", false, ""}};
    rig.Fire(S::StartBuffsActivated(buffs));
    rig.Fire(S::LevelStarted(rig.Level()));
    // "bombs" comes twice to show that uses are counted, giving 2 against 1 for "army". "meteor"
    // is checked only through its own equip event.
    for (const char* ability : {"bombs", "army", "bombs", "meteor"}) rig.Fire(S::EquipAbility{ability});
    rig.Fire(S::LevelBoosterChestResult{6, true, true, "pig"});
    rig.Fire(S::LevelCompleted(rig.Level(1.0f)));
    // The next level starts without the screen.
    rig.Fire(S::LevelStarted(rig.Level()));
    // This second win has had no buffs, abilities or chest since its start, so whatever it still
    // reported would be left over from the first.
    rig.Fire(S::LevelCompleted(rig.Level(1.0f)));

    const std::vector<Sent> buffsSent = rig.Named("start_buffs_activated");
    ASSERT_EQ(buffsSent.size(), 1u);
    // Compares the complete set: the buffs keep their original spelling here, and the level number
    // is 6 for the rig's default index 5.
    EXPECT_EQ(buffsSent[0].parameters,
              (GameEventParameters{
                  {"level_number", int32_t{6}}, {"Double-Gold", true}, {"Hero", true}, {"Shield", false}}));
    EXPECT_EQ(rig.Named("equip_meteor").size(), 1u);
    const std::vector<Sent> wins = rig.Named("level_finish");
    ASSERT_EQ(wins.size(), 2u);
    const std::map<std::string, AnalyticsValue> first = {{"bombs", int32_t{2}},
                                                         {"doubling_arrows", int32_t{0}},
                                                         {"army", int32_t{1}},
                                                         {"level_booster_chest", int32_t{1}},
                                                         {"start_booster", std::string("double_gold,hero")},
                                                         {"add_hero", int32_t{1}},
                                                         {"booster", std::string("pig")},
                                                         {"add_hero_name", std::string("Knight")}};
    for (const auto& [key, value] : first) {
        // Asserts first, because the next line dereferences the pointer; a missing key then fails
        // with its name instead of crashing the test.
        ASSERT_NE(Find(wins[0], key.c_str()), nullptr) << key;
        EXPECT_EQ(*Find(wins[0], key.c_str()), value) << key;
    }
    // The counters are still sent when nothing was used, with the value 0, so they must be present
    // and not merely absent.
    const std::map<std::string, AnalyticsValue> second = {{"bombs", int32_t{0}},
                                                          {"doubling_arrows", int32_t{0}},
                                                          {"army", int32_t{0}},
                                                          {"level_booster_chest", int32_t{0}},
                                                          {"start_booster", std::string()},
                                                          {"add_hero", int32_t{0}}};
    for (const auto& [key, value] : second) {
        ASSERT_NE(Find(wins[1], key.c_str()), nullptr) << key;
        EXPECT_EQ(*Find(wins[1], key.c_str()), value) << key;
    }
    // Unlike the counters, these two keys are left out altogether when there is no booster or hero
    // to name.
    EXPECT_EQ(Find(wins[1], "booster"), nullptr);
    EXPECT_EQ(Find(wins[1], "add_hero_name"), nullptr);
}

TEST(GameAnalyticsEventRouter,
     ASpecialLevelGoesToTheAttributionTagAloneWithoutParametersNamedForItsPlatform) {
    using Thornvale::Core::PlatformType;
    struct Case {
        PlatformType platform;
        int32_t levelIndex;
        const char* expected;  // nullptr: none
    };
    // Index 24 is level number 25, which is in the second configured list, and the platform
    // decides the event's name. Index 23 is level 24, which is in neither list. Index 24 also lies
    // beyond the 22 levels of both lands, and the number keeps counting.
    const Case cases[] = {{PlatformType::Android, 24, "level_finish25"},
                          {PlatformType::IOS, 24, "level_complete25"},
                          {PlatformType::Android, 23, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        RouterRig rig(c.levelIndex);
        rig.special->SpecialLevelCompleteLevels = {{7}, {25}};
        // Set after the rig has initialised the router but before the win, as the event's name
        // depends on it.
        rig.router->SetPlatform(c.platform);
        rig.Fire(S::LevelCompleted(rig.Level(1.0f)));
        std::vector<Sent> special;
        // Keeps everything whose tags are not exactly "am", so an event with no tags or with an
        // additional one would be caught here too.
        for (const Sent& s : *rig.log)
            if (s.tags != std::vector<std::string>{"am"}) special.push_back(s);
        if (!c.expected) {
            EXPECT_TRUE(special.empty());
            continue;
        }
        ASSERT_EQ(special.size(), 1u);
        EXPECT_EQ(special[0].name, c.expected);
        // The list must hold this one tag and nothing else, so the event does not also go out
        // under "am".
        EXPECT_EQ(special[0].tags, std::vector<std::string>{"af"});
        EXPECT_FALSE(special[0].throughTracker) << "no default context";
        EXPECT_TRUE(special[0].parameters.empty());
    }
}

TEST(GameAnalyticsEventRouter, TheLastLevelOfALandReportsTheLocationWithTheStoredUpgradeLevels) {
    struct Case {
        int32_t levelIndex;
        bool completesLand;
    };
    // With lands of 10 and 12 levels, index 9 ends the first land and 21 the second, since 10 + 12
    // - 1 = 21. Index 20 is one short of the end and must send nothing.
    for (const Case& c : {Case{21, true}, Case{20, false}, Case{9, true}}) {
        SCOPED_TRACE(c.levelIndex);
        RouterRig rig(c.levelIndex);
        rig.economy->SetArmyLevel(3);
        // A level of zero is a value like any other: the event must carry it as 0 and not drop the
        // key.
        rig.economy->SetCastleLevel(0);
        rig.economy->SetGearLevel(7);
        // The kill reward level is the one that appears in the event as "income_level".
        rig.economy->SetKillRewardLevel(2);
        rig.Fire(S::LevelCompleted(rig.Level(1.0f)));
        const std::vector<Sent> sent = rig.Named("location_completed");
        if (!c.completesLand) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        const int32_t land = c.levelIndex == 21 ? 2 : 1;
        // The whole set is compared, so an extra parameter would fail as well. For index 21 the
        // location is 2 and the level number 22; for index 9 they are 1 and 10.
        EXPECT_EQ(sent[0].parameters, (GameEventParameters{{"location_number", land},
                                                           {"level_number", c.levelIndex + 1},
                                                           {"army_level", int32_t{3}},
                                                           {"castle_level", int32_t{0}},
                                                           {"gear_level", int32_t{7}},
                                                           {"income_level", int32_t{2}}}));
    }
}

TEST(GameAnalyticsEventRouter, AbilitiesForAdsAndUpgradesSendTheirEventsInOrder) {
    struct Case {
        const char* name;
        std::function<void(RouterRig&)> act;
        std::vector<std::string> events;
    };
    // The number of ads picks the first event: none for one ad, "2times" for two, "3_and_more" for
    // five. The give event follows it. The kill reward gets an event name of its own, with "free"
    // or "coins" telling how it was paid for.
    const Case cases[] = {
        {"one ad",
         [](RouterRig& r) {
             r.Fire(S::GiveAbilityForAds{"bombs", 1});
         },
         {"give_bombs_for_ads"}},
        {"two ads",
         [](RouterRig& r) {
             r.Fire(S::GiveAbilityForAds{"army", 2});
         },
         {"2times_watched_ads_for_army", "give_army_for_ads"}},
        {"five ads",
         [](RouterRig& r) {
             r.Fire(S::GiveAbilityForAds{"army", 5});
         },
         {"3_and_more_ads_for_army", "give_army_for_ads"}},
        {"the win bonus", [](RouterRig& r) { r.Fire(S::GiveWinAdRewardBonus{}); }, {"give_x2_result"}},
        {"the kill reward for an ad",
         [](RouterRig& r) {
             r.Fire(S::UpgradeArmy{"GoldReward", S::CurrencyType::Free, 3});
         },
         {"give_free_GoldReward"}},
        {"the kill reward for coins",
         [](RouterRig& r) {
             r.Fire(S::UpgradeArmy{"GoldReward", S::CurrencyType::Coins, 3});
         },
         {"buy_GoldReward_coins"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouterRig rig;
        c.act(rig);
        // Compares the full log, which also shows that a "GoldReward" upgrade does not send the
        // general "upgrade" event besides its own.
        EXPECT_EQ(rig.Names(), c.events);
        // The ad count and the upgrade level are in the signals but must not turn up as
        // parameters.
        for (const Sent& s : *rig.log) EXPECT_TRUE(s.parameters.empty()) << s.name;
    }
}

TEST(GameAnalyticsEventRouter, UpgradeEventsCarryTheirResourceKindLevelAndTheLastLevelResult) {
    struct Case {
        const char* name;
        std::function<void(RouterRig&)> act;
        GameEventParameters expected;
    };
    // The last result comes from earlier play: "lose" after a failed level, "win" where no level
    // has ended yet. The currency Free is reported as "ads". Hero and statue upgrades count as
    // paid with "gems", and their name is added at the end only if there is one.
    const Case cases[] = {
        {"the castle for coins, after a loss",
         [](RouterRig& r) {
             r.Fire(S::LevelFailed(r.Level(0.5f)));
             r.Fire(S::UpgradeArmy{"Castle", S::CurrencyType::Coins, 4});
         },
         {{"resource", "castle"},
          {"upgrade_type", "coins"},
          {"level", int32_t{4}},
          {"last_level_result", "lose"}}},
        {"the army after an ad, on a fresh install",
         [](RouterRig& r) {
             r.Fire(S::UpgradeArmy{"Army", S::CurrencyType::Free, 2});
         },
         {{"resource", "army"},
          {"upgrade_type", "ads"},
          {"level", int32_t{2}},
          {"last_level_result", "win"}}},
        {"a hero",
         [](RouterRig& r) {
             r.Fire(S::HeroUpgraded{"Archer", 5});
         },
         {{"resource", "hero_upgraded"},
          {"upgrade_type", "gems"},
          {"level", int32_t{5}},
          {"last_level_result", "win"},
          {"name", "Archer"}}},
        {"a god statue without a name",
         [](RouterRig& r) {
             r.Fire(S::GodStatueUpgraded{"", 1});
         },
         {{"resource", "god_statue"},
          {"upgrade_type", "gems"},
          {"level", int32_t{1}},
          {"last_level_result", "win"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouterRig rig;
        c.act(rig);
        // Filtered by name, because the first case also leaves a level_finish event in the log.
        const std::vector<Sent> upgrades = rig.Named("upgrade");
        ASSERT_EQ(upgrades.size(), 1u);
        EXPECT_EQ(upgrades[0].parameters, c.expected);
    }
}

TEST(GameAnalyticsEventRouter, SubscribesAndReleasesEveryHandlerTogetherAndKeepsItsThreeValues) {
    RouterRig rig;
    // The router has only been initialised so far, so the three keys must have been stored by that
    // step and not by a signal.
    for (const char* key : {"local:TutorialFunnelStep", "local:LastLevelTurn", "local:LastLevelResult"})
        EXPECT_TRUE(rig.prefs->HasKey(key)) << key;
    EXPECT_EQ(rig.prefs->GetString("local:LastLevelTurn"), "player_shot");
    EXPECT_EQ(rig.prefs->GetString("local:LastLevelResult"), "win");
    // One signal from each group, level, ad, start-up and popup, is fired after this to show that
    // no handler stays behind.
    rig.router->Dispose();
    rig.Fire(S::LevelStarted(rig.Level()));
    rig.Fire(Bowfolk::RewardedAdRequested{"shop", true});
    rig.Fire(Bowfolk::TechnicalInitializationStart{});
    rig.Fire(Bowfolk::PopupAnalyticsEvent{"daily_reward", "launch", "show", "main_menu"});
    EXPECT_TRUE(rig.log->empty());
    rig.router->Dispose();  // releasing twice is no error
    // The same router can be started again after Dispose. A handler left over from the first round
    // would show up as a second level_start.
    rig.router->Initialize();
    rig.Fire(S::LevelStarted(rig.Level()));
    EXPECT_EQ(rig.Names(), std::vector<std::string>{"level_start"}) << "subscribed once again, not twice";
}

}  // namespace
