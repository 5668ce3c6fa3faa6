// What the menu and the battle screen change on the live level: the difficulty counters the
// upgrades drive, the army re-formed by the castle upgrade, the peeks and the slow motion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/armies/battle_group.h"
#include "battle/level/level.h"
#include "battle/scene/castle.h"
#include "battle/sides/player_army_service.h"
#include "battle/sides/player_controller.h"
#include "battle/units/unit_data_library.h"
#include "engine/core/world.h"
#include "tests/battle/level/level_fixture.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using BattleTestSupport::LevelWorld;

void PlayUntilTheFirstTurn(LevelWorld& w) {
    w.OpenBattle(1);
    ASSERT_TRUE(w.RunUntilReady());
    // Past the first level the menu opens: its play button starts the level.
    if (w.level->LevelId() != 0) w.level->StartLevel();
    ASSERT_TRUE(w.world.RunUntil([&] { return w.level->TurnTeam() == 0; }, 600));
}

// Every LevelUpsUntilDifficultyUps-th upgrade arms the rise (the next win brings the counter
// under 1); a setting of 0 or less, which remote config may send, never arms it.
TEST(LevelUpgrades, EveryFourthUpgradeArmsTheDifficultyRiseAndZeroNeverDoes) {
    const struct {
        int every;
        std::vector<int> armedAfter;
    } cases[] = {{4, {4, 8}}, {3, {3, 6, 9}}, {1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {0, {}}, {-2, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.every);
        LevelWorld w;
        w.balanceConfig->LevelUpsUntilDifficultyUps = c.every;
        PlayUntilTheFirstTurn(w);
        std::vector<int> armed;
        for (int upgrade = 1; upgrade <= 9; ++upgrade) {
            w.balance->SetWinsUntilDifficultyUps(3);
            // The four upgrades take turns; each counts the same.
            switch (upgrade % 4) {
                case 0:
                    w.level->UpdateCastle();
                    break;
                case 1:
                    w.level->UpdateGear();
                    break;
                case 2:
                    w.level->UpdateArmy();
                    break;
                default:
                    w.level->UpdateKillReward(1);
                    break;
            }
            if (w.balance->WinsUntilDifficultyUps() == 1) armed.push_back(upgrade);
        }
        EXPECT_EQ(w.balance->PlayerLevelUps(), 9);
        EXPECT_EQ(armed, c.armedAfter);
    }
}

// The set-up of a level after the armed win raises the difficulty: the counter goes back to the
// setting and the player's power is cached for the enemy's balance.
TEST(LevelUpgrades, ASetUpWithTheCounterUnderOneRaisesTheDifficulty) {
    LevelWorld w;
    w.balance->SetWinsUntilDifficultyUps(0);
    w.balanceConfig->WinsUntilDifficultyUps = 5;
    PlayUntilTheFirstTurn(w);
    EXPECT_EQ(w.balance->WinsUntilDifficultyUps(), 5);
    LevelWorld calm;
    calm.balance->SetWinsUntilDifficultyUps(2);
    PlayUntilTheFirstTurn(calm);
    EXPECT_EQ(calm.balance->WinsUntilDifficultyUps(), 2);
}

// The castle upgrade re-forms an existing army in front of the castle: new warriors, the old ones
// gone, the totals those of the new army alone.
TEST(LevelUpgrades, TheCastleUpgradeRebuildsAnExistingArmyInFrontOfTheCastle) {
    LevelWorld w;
    w.assets.Write("Units/TestSettings.json", R"({"health": 10, "damage": 3})");
    w.assets.Write("Units/WarriorFigure.json", UnitTestSupport::FigureTemplate("Warrior"));
    w.assets.Write("Units/Swordsman.json", R"({"prefab": "Units/WarriorFigure"})");
    w.OpenBattle(1);
    auto army = std::make_shared<Bowfolk::PlayerArmyService>();
    Bowfolk::PlayerArmyService::Services services;
    services.world = &w.world;
    army->Use(services);
    w.player->UseArmy(army);
    ASSERT_TRUE(w.RunUntilReady());
    Bowfolk::Castle* castle = w.player->PlayerCastle();
    ASSERT_NE(castle, nullptr);

    BattleGroupSpawnInfo info;
    info.Archetype = w.world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/Swordsman");
    info.count = 3;
    army->ArmyInfo = {info};
    army->CreateArmy();
    ASSERT_EQ(army->UnitCount(), 3);
    army->ArmyUnits()[0]->Damage(UnitTestSupport::Hit(4.0f));
    std::vector<Engine::Ref<Bowfolk::Unit>> old;
    for (Bowfolk::Unit* unit : army->ArmyUnits()) old.emplace_back(unit);

    w.level->UpdateCastle();
    ASSERT_TRUE(w.world.RunUntil([&] { return !old[0]; }, 300));
    for (const auto& unit : old) EXPECT_FALSE(unit);
    ASSERT_TRUE(army->HasArmy);
    EXPECT_EQ(army->UnitCount(), 3);
    EXPECT_EQ(army->TotalUnitCount, 3);
    EXPECT_FLOAT_EQ(army->MaxHealth, 30.0f);
    EXPECT_FLOAT_EQ(army->CurrentHealth, 30.0f);
    ASSERT_EQ(army->BattleGroups().size(), 1u);
    EXPECT_FLOAT_EQ(army->BattleGroups()[0]->Position().x,
                    castle->CastleBounds().max().x + Bowfolk::PlayerArmyService::kSpawnGroupXOffset);
}

// A peek started while another runs takes its place: both start, one ends, after the second's
// duration and the 0.5 s back.
TEST(LevelUpgrades, APeekDuringAPeekReplacesItAndEndsOnce) {
    LevelWorld w;
    PlayUntilTheFirstTurn(w);
    int starts = 0, ends = 0;
    Engine::Connection s = w.level->OnPeekEnemyStart.Subscribe([&] { ++starts; });
    Engine::Connection e = w.level->OnPeekEnemyEnd.Subscribe([&] { ++ends; });
    w.level->PeekEnemy(1.5f);
    w.world.Step(30);
    const double second = w.world.time().timeAsDouble();
    w.level->PeekArmy(1.5f);
    ASSERT_TRUE(w.world.RunUntil([&] { return ends > 0; }, 600));
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(w.world.time().timeAsDouble() - second, 2.0, 2.5 / 60.0);
    w.world.Step(120);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(w.level->peekRunning());
}

// Slow motion drops the time scale to 0.02 with the physics step following it, and eases back over
// one real second; a second call meanwhile changes nothing.
TEST(LevelUpgrades, SlowMotionLastsOneRealSecondAndASecondCallDoesNotExtendIt) {
    LevelWorld w;
    PlayUntilTheFirstTurn(w);
    Engine::Time& time = w.world.time();
    const double begin = time.unscaledTimeAsDouble();
    w.level->SlowMotion(0.5f);
    EXPECT_FLOAT_EQ(time.timeScale(), Bowfolk::Level::kSlowMotionScale);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), Bowfolk::Level::kSlowMotionScale * 0.033f);
    w.world.RunUntil([&] { return time.unscaledTimeAsDouble() - begin >= 0.3; }, 600);
    const float during = time.timeScale();
    EXPECT_GT(during, Bowfolk::Level::kSlowMotionScale);
    EXPECT_LT(during, 0.5f) << "an ease-in: slow for a while";
    EXPECT_NEAR(time.fixedDeltaTime(), during * 0.033f, 1e-6);
    w.level->SlowMotion(0.5f);
    EXPECT_FLOAT_EQ(time.timeScale(), during) << "the running slow motion is not restarted";
    w.world.RunUntil([&] { return time.unscaledTimeAsDouble() - begin >= 1.0 + 2.0 / 60.0; }, 600);
    EXPECT_FLOAT_EQ(time.timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.033f);
    // Over, a new one may start.
    w.level->SlowMotion(0.5f);
    EXPECT_FLOAT_EQ(time.timeScale(), Bowfolk::Level::kSlowMotionScale);
}

}  // namespace
