/*
 * Pins the game's signal lists, their declaration on a bus, the payloads they carry and the
 * numbers and names of their enumerations. The type lists are the shared source: Types gives their
 * order, ForEach visits them, and the Declare functions put them on a bus, either all together or
 * one group at a time. Payloads are then followed along two paths, through Fire to a subscriber
 * and through the type-erased copy that a command chain keeps. The buff signal is tested apart,
 * because it works out its contents from a list.
 */
#include "framework/game/game_signals.h"

#include <gtest/gtest.h>

#include <set>
#include <typeindex>
#include <vector>

#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/commands/signal_bind_info.h"

namespace {

using namespace Bowfolk;
using namespace Bowfolk::Signals;

TEST(GameSignals, TheListsHoldTheInstallersDeclarationsInItsOrder) {
    // Written out by hand rather than taken from the lists under test, so adding, removing or
    // moving a signal there has to be repeated here. Vector comparison makes the order count as
    // well as the content.
    const std::vector<std::type_index> notifications = {
        typeid(NotificationScheduled), typeid(NotificationCanceled), typeid(NotificationIntended)};
    const std::vector<std::type_index> own = {typeid(InitializationCompleted),
                                              typeid(LevelReadyToStart),
                                              typeid(LevelStarted),
                                              typeid(LevelCompleted),
                                              typeid(LevelWin),
                                              typeid(LevelFailed),
                                              typeid(LevelRestarted),
                                              typeid(UnitKilled),
                                              typeid(LevelLeaved),
                                              typeid(IslandReadyToStart),
                                              typeid(LevelSet),
                                              typeid(OpenNewLand),
                                              typeid(GiveAbilityForAds),
                                              typeid(GiveWinAdRewardBonus),
                                              typeid(PopupAnalyticsEvent),
                                              typeid(OfferAnalyticsEvent),
                                              typeid(EquipAbility),
                                              typeid(UpgradeArmy),
                                              typeid(HeroUpgraded),
                                              typeid(PlayerArrowSkinLeveledUp),
                                              typeid(RateUsSuccess),
                                              typeid(FreeRewardClaimed),
                                              typeid(GodStatueUpgraded),
                                              typeid(HeroAdPurchase),
                                              typeid(RecruitedNewHero),
                                              typeid(PlayerShot),
                                              typeid(EnemyShot),
                                              typeid(TurnEnd),
                                              typeid(TurnBegin),
                                              typeid(DragEnd),
                                              typeid(StartEntryPopupsChain),
                                              typeid(DailyRewardClaimed),
                                              typeid(StartBuffsActivated),
                                              typeid(ChestOpened),
                                              typeid(BoosterChestCollected),
                                              typeid(LevelBoosterChestResult),
                                              typeid(SkinUnlocked),
                                              typeid(SkinBought),
                                              typeid(GameButtonClick),
                                              typeid(MenuButtonClick),
                                              typeid(SettingsToggle),
                                              typeid(ArrowExplosion)};
    EXPECT_EQ(NotificationSignals::Types(), notifications);
    EXPECT_EQ(MainGameSignals::Types(), own);

    // The joined list must be the notifications followed by the game's own signals, the same order
    // in which the installer declares the two groups.
    std::vector<std::type_index> all = notifications;
    all.insert(all.end(), own.begin(), own.end());
    EXPECT_EQ(GameSignals::Types(), all);
    // A set drops repeats, so 3 notification types and 42 others give 45 only if no type is listed
    // twice, within a group or across both.
    EXPECT_EQ(std::set<std::type_index>(all.begin(), all.end()).size(), 45u);
}

TEST(GameSignals, OneCallDeclaresAllFortyFiveInListOrder) {
    Engine::SignalBus bus;
    std::vector<std::type_index> seen;
    // Each signal is new to the bus when its turn comes, so they arrive one by one in order.
    GameSignals::ForEach([&]<typename S>() {
        EXPECT_FALSE(bus.IsDeclared<S>());
        seen.push_back(typeid(S));
    });
    EXPECT_EQ(seen, GameSignals::Types());

    Engine::LogCapture log;
    // The capture starts just before this call, so the warning count covers the declaration of the
    // whole list and nothing else.
    DeclareGameSignals(bus);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    GameSignals::ForEach([&]<typename S>() { EXPECT_TRUE(bus.IsDeclared<S>()) << typeid(S).name(); });

    // The two halves declare exactly their own.
    Engine::SignalBus notificationsOnly, mainOnly;
    // Each half gets a bus of its own; on a shared one, a signal declared by the wrong half would
    // go unnoticed.
    DeclareNotificationSignals(notificationsOnly);
    DeclareMainGameSignals(mainOnly);
    EXPECT_TRUE(notificationsOnly.IsDeclared<NotificationIntended>());
    EXPECT_FALSE(notificationsOnly.IsDeclared<LevelStarted>());
    EXPECT_TRUE(mainOnly.IsDeclared<ArrowExplosion>());
    EXPECT_FALSE(mainOnly.IsDeclared<NotificationScheduled>());
}

TEST(GameSignals, PayloadsArriveAsFiredAndSurviveTheCopyAChainKeeps) {
    Engine::SignalBus bus;
    DeclareGameSignals(bus);
    LevelInfo info;
    info.levelNumber = 12;
    info.levelName = "Fort";
    std::vector<std::string> heard;
    auto a = bus.Subscribe<LevelRestarted>(
        [&](const LevelRestarted& s) { heard.push_back(s.levelInfo().levelName + ":" + s.restartMethod()); });
    // Any state other than Lose is written as a question mark, so a changed payload shows up in
    // the final comparison.
    auto b = bus.Subscribe<TurnEnd>(
        [&](const TurnEnd& s) { heard.push_back(s.State() == LevelState::Lose ? "lose" : "?"); });
    // The text joins all three fields, so one string checks them together: castle, Free and 3
    // become "castle free 3".
    auto c = bus.Subscribe<UpgradeArmy>([&](const UpgradeArmy& s) {
        heard.push_back(s.UpgradeType +
                        (s.CurrencyType == Signals::CurrencyType::Free ? " free " : " coins ") +
                        std::to_string(s.Level));
    });
    bus.Fire(LevelRestarted(info, "lose_screen"));
    bus.Fire(TurnEnd(LevelState::Lose));
    UpgradeArmy upgrade;
    upgrade.UpgradeType = "castle";
    upgrade.CurrencyType = Signals::CurrencyType::Free;
    upgrade.Level = 3;
    bus.Fire(upgrade);
    // Nothing is stepped or flushed between firing and this check, so handlers must have run
    // inside Fire, in the order of the calls.
    EXPECT_EQ(heard, (std::vector<std::string>{"Fort:lose_screen", "lose", "castle free 3"}));

    const auto bind = Thornvale::Core::SignalBindInfoOf<LevelRestarted>();
    const LevelRestarted original(info, "button");
    // The copy function works on an untyped pointer, and static_pointer_cast checks nothing at run
    // time. The type named in the cast must therefore be the one given to SignalBindInfoOf, here
    // LevelRestarted both times.
    const auto copy = std::static_pointer_cast<LevelRestarted>(bind.copy(&original));
    EXPECT_EQ(copy->levelInfo(), info);
    EXPECT_EQ(copy->restartMethod(), "button");

    // The entry-popup chain keeps its signal: the proposal screen is a weak handle in the copy too.
    const StartEntryPopupsChain chain(true, {}, false);
    const auto kept = std::static_pointer_cast<StartEntryPopupsChain>(
        Thornvale::Core::SignalBindInfoOf<StartEntryPopupsChain>().copy(&chain));
    EXPECT_TRUE(kept->HasProposalScreen());
    EXPECT_FALSE(kept->ProposalScreen());
    EXPECT_FALSE(kept->HasSlingshotProposal());
}

// Every entry lands in the map under its name with its active flag, but only an active entry with
// a hero name sets the hero. With knight, arrows and mage all active, Knight is set first, arrows
// has no hero and leaves it, and Mage replaces it. If mage is inactive, it is still stored as
// false and the hero stays Knight.
TEST(StartBuffsActivated, CollectsEveryBuffAndTakesTheLastActiveHero) {
    struct Case {
        const char* what;
        std::vector<StartBuffEntry> buffs;
        std::map<std::string, bool> expectedBuffs;
        std::string expectedHero;
    };
    const Case cases[] = {
        {"empty list", {}, {}, ""},
        {"no hero buffs",
         {{"arrows", true, ""}, {"walls", false, ""}},
         {{"arrows", true}, {"walls", false}},
         ""},
        {"two active hero buffs",
         {{"knight", true, "Knight"}, {"arrows", true, ""}, {"mage", true, "Mage"}},
         {{"knight", true}, {"arrows", true}, {"mage", true}},
         "Mage"},
        {"an inactive hero buff after an active one",
         {{"knight", true, "Knight"}, {"mage", false, "Mage"}},
         {{"knight", true}, {"mage", false}},
         "Knight"},
    };
    // The case's description is printed on failure, since all cases share the same two checks.
    for (const Case& c : cases) {
        const StartBuffsActivated signal(c.buffs);
        EXPECT_EQ(signal.Buffs(), c.expectedBuffs) << c.what;
        EXPECT_EQ(signal.HeroName(), c.expectedHero) << c.what;
    }
}

TEST(GameSignals, EnumerationsHaveTheirValuesAndNames) {
    // The numbers are checked and not just the names, so inserting or moving an enumerator ahead
    // of one of these fails here.
    EXPECT_EQ(static_cast<int>(LevelState::Restart), 4);
    EXPECT_EQ(static_cast<int>(ChestOpenSource::StarterPack), 4);
    EXPECT_EQ(static_cast<int>(Signals::CurrencyType::Free), 1);
    EXPECT_EQ(static_cast<int>(AbilityType::Meteor), 5);
    // The default-built value only tells which enumeration is meant; the number passed to
    // FindValue selects the entry. For LevelState, 3 has to give "Leave", one below Restart at 4.
    EXPECT_EQ(FieldEnumNames(LevelState{}).FindValue(3)->name, "Leave");
    EXPECT_EQ(FieldEnumNames(ChestOpenSource{}).FindValue(2)->name, "Island");
    EXPECT_EQ(FieldEnumNames(Signals::CurrencyType{}).FindValue(0)->name, "Coins");
    EXPECT_EQ(FieldEnumNames(Skins::SkinBuySource{}).FindValue(1)->name, "Offer");
}

}  // namespace
