// The first level booted in-process at the player's first turn, where the two sides meet: the
// player's power the enemy is balanced against, the gear and army upgrades changing the archers
// where they stand, a peek at the enemy keeping the player from shooting until it is over, and the
// enemy's volley aimed from the centre the player's side reports.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "battle/level/level.h"
#include "battle/scene/enemy_shoot_settings.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/ai_shoot_service.h"
#include "battle/sides/player_army_service.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_shoot_service.h"
#include "battle/sides/power_data.h"
#include "battle/units/unit.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "framework/game/battle_signals.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/app/booted_game.h"

namespace {

using AppTestSupport::BootedGame;

// Nine starting archers of the shipped settings.
constexpr int kStartingArchers = 9;
constexpr float kPlayersPower = 135.0f;

struct AtFirstTurn {
    BootedGame game;
    Bowfolk::Level* level = nullptr;
    Bowfolk::PlayerController* player = nullptr;
    std::shared_ptr<Bowfolk::SideControllers::PowerData> power;
    std::shared_ptr<Thornvale::Bowfolk::Save::BalanceSave> balance;
    std::shared_ptr<Bowfolk::PlayerShootService> shoot;

    bool Boot() {
        if (!game.RunUntilPlayersFirstTurn()) return false;
        level = game.level();
        player = game.player();
        Engine::DiContainer* scene = game.battleScene();
        power = scene ? scene->TryResolve<Bowfolk::SideControllers::PowerData>() : nullptr;
        balance = game.project().TryResolve<Thornvale::Bowfolk::Save::BalanceSave>();
        shoot = scene ? scene->TryResolve<Bowfolk::PlayerShootService>() : nullptr;
        return level && player && power && balance && shoot;
    }
};

// The player's side holds the battle scene's one army service; a fresh save brings no army, so
// the side's counts are the archers' alone.
TEST(BattleSidesEndToEnd, ThePlayersSideHoldsTheScenesArmyServiceWithNoArmyAtFirst) {
    AtFirstTurn at;
    ASSERT_TRUE(at.Boot()) << at.game.Summary();
    const auto army = at.game.battleScene()->TryResolve<Bowfolk::PlayerArmyService>();
    ASSERT_NE(army, nullptr);
    EXPECT_EQ(at.player->ArmyService(), army.get());
    EXPECT_FALSE(army->HasArmy);
    EXPECT_TRUE(at.player->GetArmyUnits().empty());
    EXPECT_EQ(at.player->CurrentUnitCount(), kStartingArchers);
}

TEST(BattleSidesEndToEnd, TheSetUpCachesThePlayersPowerAndTheUpgradesChangeTheArchersInPlace) {
    AtFirstTurn at;
    ASSERT_TRUE(at.Boot()) << at.game.Summary();
    const std::vector<Bowfolk::Unit*> archers = at.player->GetArcherUnits();
    ASSERT_EQ(archers.size(), static_cast<size_t>(kStartingArchers));
    EXPECT_FLOAT_EQ(at.player->Power(), kPlayersPower);
    EXPECT_FLOAT_EQ(at.power->PlayerPower, kPlayersPower) << "summed by the player's side";
    EXPECT_FLOAT_EQ(at.balance->CachedPlayerPower(), kPlayersPower) << "the fresh save's difficulty rise";

    // Gear: the same archers, stronger, and the power follows.
    const float health = archers[0]->Health();
    at.level->UpdateGear();
    EXPECT_EQ(at.player->GetArcherUnits(), archers) << "no archer is made anew";
    EXPECT_GT(archers[0]->Health(), health);
    EXPECT_GT(at.power->PlayerPower, kPlayersPower);
    EXPECT_FLOAT_EQ(at.power->PlayerPower, at.player->Power());
    EXPECT_FLOAT_EQ(at.player->MaxHealth(), at.player->Health());

    // Army: one more archer on the next free slot, the others where they stood.
    at.level->UpdateArmy();
    const std::vector<Bowfolk::Unit*> grown = at.player->GetArcherUnits();
    ASSERT_EQ(grown.size(), archers.size() + 1);
    EXPECT_EQ(std::vector<Bowfolk::Unit*>(grown.begin(), grown.begin() + kStartingArchers), archers);
    EXPECT_EQ(at.player->TotalUnitCount(), kStartingArchers + 1);
    at.game.RunFor(1.0);
    EXPECT_EQ(grown.back()->transform().localScale(), Engine::Vector3::one()) << "popped in";
}

TEST(BattleSidesEndToEnd, APeekAtTheEnemyBlocksShootingUntilTheCameraIsBack) {
    AtFirstTurn at;
    ASSERT_TRUE(at.Boot()) << at.game.Summary();
    ASSERT_FALSE(at.shoot->BlockShooting);
    bool blockedAtEnd = true;
    Engine::Connection end =
        at.level->OnPeekEnemyEnd.Subscribe([&] { blockedAtEnd = at.shoot->BlockShooting; });
    at.level->PeekEnemy(1.0f);
    EXPECT_TRUE(at.shoot->BlockShooting);
    at.game.RunFor(1.2);
    EXPECT_TRUE(at.shoot->BlockShooting) << "still on the way back";
    ASSERT_TRUE(at.game.RunUntil([&] { return !at.level->peekRunning(); }, 120));
    EXPECT_FALSE(at.shoot->BlockShooting);
    EXPECT_FALSE(blockedAtEnd) << "the end is raised once shooting is free again";
}

// The first enemy volley aims one full spread to one side of the centre the player's side reports
// as its units' (the archers' mean here).
TEST(BattleSidesEndToEnd, TheEnemysFirstVolleyAimsOneSpreadFromThePlayersCentreOfLivingUnits) {
    AtFirstTurn at;
    ASSERT_TRUE(at.Boot()) << at.game.Summary();
    Bowfolk::AIController* enemy = at.game.enemy();
    ASSERT_NE(enemy, nullptr);
    auto settings = at.game.battleScene()->TryResolve<Bowfolk::EnemyShootSettings>();
    ASSERT_NE(settings, nullptr);
    Engine::Vector3 centre;
    int shots = 0;
    Engine::Connection shot = at.game.project().signalBus().Subscribe<Bowfolk::Signals::EnemyShot>([&] {
        centre = at.player->GetCenterOfLivingUnits();
        ++shots;
    });
    at.player->EndTurn();
    ASSERT_TRUE(at.game.RunUntil([&] { return shots > 0; }, 600));
    Bowfolk::SideControllers::AIServices::AIShootService* aim = enemy->shootService();
    ASSERT_NE(aim, nullptr);
    const float spread = Bowfolk::SideControllers::AIServices::AIShootService::SpreadFor(
        settings->Spread, at.level->CurrentTemplate().levelSpreadMultiplier, 0);
    EXPECT_GT(spread, 0.0f);
    // The archers breathe between the aim and the release: a few thousandths at most.
    EXPECT_NEAR(std::abs(aim->lastTarget().x - centre.x), spread, 0.01f);
    EXPECT_NEAR(aim->lastTarget().y, centre.y, 0.01f);
    EXPECT_NEAR(aim->lastTarget().z, centre.z, 0.01f);
    EXPECT_NE(centre, Engine::Vector3::zero());
}

}  // namespace
