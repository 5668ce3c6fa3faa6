/*
 * Pins down how small config records answer lookups at their edges: an index out of range, a list
 * that is missing or empty, a name stored twice, an ability without a level. The records are built
 * in memory and no asset is read, so the expected numbers come from the defaults in code or from
 * values the test sets itself. The debug record is checked through its events, which must reach
 * handlers between subscribing and disconnecting.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "persistence/game_configs/abilities_config.h"
#include "persistence/game_configs/debug_config.h"
#include "persistence/game_configs/gear_upgrade_bar_config.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_configs/islands_collection.h"

namespace {

using Bowfolk::GearUpgradeBarConfig;

TEST(GearUpgradeBarConfig, ClampsTheBarLevelToItsEntries) {
    GearUpgradeBarConfig bar;
    // Without a list the bar asks for 5 upgrades and already counts as full at level 0.
    EXPECT_EQ(bar.GetUpgradesRequired(0), 5);
    EXPECT_TRUE(bar.IsMaxBarLevel(0));
    // A list that is present but empty is a separate state of the optional, and it must give the
    // same 5.
    bar.levels.emplace();
    EXPECT_EQ(bar.GetUpgradesRequired(2), 5);
    bar.levels = std::vector<GearUpgradeBarConfig::BarLevelEntry>{{3}, {6}, {9}};
    // With three entries the index is held to 0..2: -1 reads the first entry (3) and 99 the last
    // (9).
    EXPECT_EQ(bar.GetUpgradesRequired(-1), 3);
    EXPECT_EQ(bar.GetUpgradesRequired(1), 6);
    EXPECT_EQ(bar.GetUpgradesRequired(99), 9);
    // The maximum is one past the last index, so level 2 still has an entry of its own to fill and
    // level 3 has none.
    EXPECT_FALSE(bar.IsMaxBarLevel(2));
    EXPECT_TRUE(bar.IsMaxBarLevel(3));
}

TEST(IslandsCollection, WrapsTheIndexBothWays) {
    Bowfolk::Islands::IslandsCollection islands;
    islands.SetIslands({"Ash", "Brook", "Cove"});
    // Three names: 4 wraps to 1, and -1 wraps to 2, the last one.
    EXPECT_EQ(islands.GetIslandName(4), "Brook");
    EXPECT_EQ(islands.GetIslandName(-1), "Cove");
    // The smallest int, written as a subtraction because 2147483648 doesn't fit an int. Its
    // remainder by 3 is -2, which wraps to 1; negating the index first would overflow.
    EXPECT_EQ(islands.GetIslandName(-2147483647 - 1), "Brook");
}

TEST(IslandsCollection, NoIslandsGiveAnEmptyNameAndOneError) {
    Engine::LogCapture log;
    Bowfolk::Islands::IslandsCollection islands;
    EXPECT_EQ(islands.GetIslandName(3), "");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[IslandsCollection]"));
}

TEST(DebugConfig, TellsHandlersOnlyWhileAttached) {
    Thornvale::Bowfolk::DebugConfig debug;
    debug.SetFocusEnemy(true);  // no handler: nothing happens
    int overlayCalls = 0;
    std::vector<bool> focus;
    // The handler reads the field itself, so the new state must be stored before the event is
    // raised.
    Engine::Connection overlay = debug.OverlayEnabledChanged().Subscribe([&] {
        EXPECT_TRUE(debug.OverlayIsEnabled);
        ++overlayCalls;
    });
    Engine::Connection focused =
        debug.FocusEnemyChanged().Subscribe([&](bool value) { focus.push_back(value); });
    debug.ChangeOverlayState(true);
    debug.SetFocusEnemy(true);
    debug.SetFocusEnemy(false);
    overlay.Disconnect();
    focused.Disconnect();
    // The same calls once more after disconnecting: the count stays at 1 and the list at two
    // values.
    debug.ChangeOverlayState(true);
    debug.SetFocusEnemy(true);
    EXPECT_EQ(overlayCalls, 1);
    EXPECT_EQ(focus, (std::vector<bool>{true, false}));
}

TEST(HeroesSettings, FindsAHeroByItsStoredSaveNameExactly) {
    Bowfolk::Settings::HeroesSettings settings;
    settings.SetAllHeroesArchetypes({{"Merlin"}, {"Odysseus"}, {"Merlin"}});
    ASSERT_NE(settings.GetHeroArchetypeBy("Merlin"), nullptr);
    // Compares addresses, because both Merlin entries hold the same name and only the address
    // tells that the first one wins.
    EXPECT_EQ(settings.GetHeroArchetypeBy("Merlin"), &settings.AllHeroesArchetypes()[0]);
    // The search is case-sensitive on the name as stored, although SaveName() gives the lower-case
    // form.
    EXPECT_EQ(settings.GetHeroArchetypeBy("merlin"), nullptr);
    EXPECT_EQ(settings.AllHeroesArchetypes()[1].SaveName(), "odysseus");
}

TEST(AbilitiesConfig, GivesEachAbilitysUnlockLevel) {
    using Thornvale::Bowfolk::AbilityType;
    Thornvale::Bowfolk::AbilitiesConfig config;
    EXPECT_EQ(config.GetLevelBy(AbilityType::Bomb), 1);
    EXPECT_EQ(config.GetLevelBy(AbilityType::DoublingArrows), 2);
    EXPECT_EQ(config.GetLevelBy(AbilityType::Army), 3);
    EXPECT_EQ(config.GetLevelBy(AbilityType::Pig), 8);
    EXPECT_EQ(config.GetLevelBy(AbilityType::Meteor), 4);
    EXPECT_EQ(config.GetLevelBy(AbilityType::None), -1);
    // A number cast into the enum must end in the same -1 as None.
    EXPECT_EQ(config.GetLevelBy(static_cast<AbilityType>(42)), -1);
}

}  // namespace
