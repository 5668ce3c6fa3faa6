// The two Meadow castles whose archers throw instead of shooting, booted in-process: the enemy's
// axes stick in what they hit and ride along with it, and its balls spring off and hop on.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/level/level.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "battle/units/projectiles/axe.h"
#include "battle/units/projectiles/ball.h"
#include "battle/units/unit.h"
#include "battle/units/unit_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/ui/ui_driver.h"
#include "framework/game/battle_signals.h"
#include "tests/app/booted_game.h"

namespace {

using AppTestSupport::BootedGame;

// Meadow 6 throws axes, Meadow 8 balls (0-based level indices).
constexpr int kAxeLevel = 5;
constexpr int kBallLevel = 7;

AppTestSupport::BootOptions AtLevel(int index) {
    return {.seed = 1, .draws = false, .prefs = {{"G_CurrentLevel", index}, {"G_LevelsPlayed", index}}};
}

// A returning player starts at the menu: play, and wait for the first turn.
bool ToFirstTurn(BootedGame& game) {
    return game.PlayFromMenu();
}

// Hands the turn to the enemy and plays until its volley has been thrown.
bool EnemyThrows(BootedGame& game) {
    int shots = 0;
    Engine::Connection shot =
        game.project().signalBus().Subscribe<Bowfolk::Signals::EnemyShot>([&] { ++shots; });
    game.player()->EndTurn();
    return game.RunUntil([&] { return shots > 0; }, 900);
}

TEST(ThrowersEndToEnd, TheAxeCastlesArchersThrowAxesThatStickAndRideAlongWithWhatTheyHit) {
    BootedGame game(AtLevel(kAxeLevel));
    ASSERT_TRUE(ToFirstTurn(game)) << game.Summary();
    const std::vector<Bowfolk::Unit*> throwers = game.enemy()->GetArcherUnits();
    ASSERT_FALSE(throwers.empty());
    for (Bowfolk::Unit* unit : throwers) {
        ASSERT_NE(unit->Settings(), nullptr);
        EXPECT_EQ(unit->Settings()->arrowPrefab, "Projectiles/Axe");
    }
    // The enemy's first volley lands a spread off the player's archers, in the ground; the later
    // ones close in and stick axes in the castle and in the fallen archers.
    std::map<Bowfolk::Axe*, Engine::Vector3> offsets;
    bool stuck = false;
    for (int turn = 0; turn < 6 && !stuck; ++turn) {
        ASSERT_TRUE(game.RunUntil([&] { return game.level()->TurnTeam() == 0; }, 1800)) << game.Summary();
        ASSERT_TRUE(EnemyThrows(game)) << game.Summary();
        stuck = game.RunUntil(
            [&] {
                for (Bowfolk::Axe* axe : game.world().FindObjectsOfType<Bowfolk::Axe>())
                    if (Engine::Transform* holder = axe->attachedTransform())
                        offsets.emplace(axe, Engine::Quaternion::Inverse(holder->rotation()) *
                                                 (axe->transform().position() - holder->position()));
                return offsets.size() >= 3;
            },
            300);
    }
    ASSERT_TRUE(stuck) << game.Summary();
    EXPECT_EQ(game.log().Count(Engine::LogLevel::Error), 0u) << game.Summary();

    // A second later each stuck axe still sits where it stuck, in its holder's frame.
    game.RunFor(1.0);
    int checked = 0;
    for (Bowfolk::Axe* axe : game.world().FindObjectsOfType<Bowfolk::Axe>(true)) {
        auto it = offsets.find(axe);
        Engine::Transform* holder = axe->attachedTransform();
        if (it == offsets.end() || !holder || !axe->gameObject().activeInHierarchy()) continue;
        const Engine::Vector3 now = Engine::Quaternion::Inverse(holder->rotation()) *
                                    (axe->transform().position() - holder->position());
        EXPECT_LT((now - it->second).magnitude(), 0.05f);
        EXPECT_FALSE(axe->spinning());
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(ThrowersEndToEnd, TheBallCastlesArchersThrowBallsThatSpringOffAndHopOn) {
    BootedGame game(AtLevel(kBallLevel));
    ASSERT_TRUE(ToFirstTurn(game)) << game.Summary();
    const std::vector<Bowfolk::Unit*> throwers = game.enemy()->GetArcherUnits();
    ASSERT_FALSE(throwers.empty());
    EXPECT_EQ(throwers.front()->Settings()->arrowPrefab, "Projectiles/Ball");
    ASSERT_TRUE(EnemyThrows(game)) << game.Summary();

    // A hopping ball rises at first: it sprang off upwards.
    Bowfolk::Ball* hopper = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            for (Bowfolk::Ball* ball : game.world().FindObjectsOfType<Bowfolk::Ball>())
                if (ball->hopping()) hopper = ball;
            return hopper != nullptr;
        },
        900))
        << game.Summary();
    const Engine::Ref<Bowfolk::Ball> ref(hopper);
    EXPECT_GT(hopper->hopVelocity().y, 0.0f);
    const float start = hopper->transform().position().y;
    game.RunFor(0.2);
    ASSERT_TRUE(ref);
    EXPECT_GT(hopper->transform().position().y, start);
    game.RunFor(1.5);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(hopper->hopping());
    EXPECT_EQ(game.log().Count(Engine::LogLevel::Error), 0u) << game.Summary();
}

}  // namespace
