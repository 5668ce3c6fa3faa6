#include "battle/sides/player_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/level/level_content.h"
#include "engine/core/transform.h"
#include "tests/battle/level/level_fixture.h"

namespace {

using BattleTestSupport::LevelWorld;

// A side with neither shooters nor army: its turn raises OnTurn and stays open.
TEST(SideTurns, ASideWithNothingToActWithRaisesOnTurnAndLeavesItsTurnOpen) {
    LevelWorld w;
    w.OpenBattle(1);
    ASSERT_TRUE(w.RunUntilReady());
    for (Bowfolk::SideController* side : std::vector<Bowfolk::SideController*>{w.player.Get(), w.ai.Get()}) {
        SCOPED_TRACE(side->TypeName());
        std::vector<std::string> raised;
        Engine::Connection turn = side->OnTurn.Subscribe([&] { raised.push_back("OnTurn"); });
        Engine::Connection begin = side->OnTurnBegin.Subscribe([&] { raised.push_back("OnTurnBegin"); });
        Engine::Connection end = side->OnTurnEnd.Subscribe(
            [&] { raised.push_back(side->TurnInProgress() ? "OnTurnEnd in turn" : "OnTurnEnd"); });
        side->StartTurn();
        EXPECT_TRUE(side->TurnInProgress());
        w.world.Step(120);
        EXPECT_EQ(raised, (std::vector<std::string>{"OnTurn"}));
        side->EndTurn();
        EXPECT_EQ(raised, (std::vector<std::string>{"OnTurn", "OnTurnEnd"}));
    }
}

TEST(PlayerController, TheCastlePointIsTenAboveTheCastleAndCleanUpEmptiesTheUnitParents) {
    LevelWorld w;
    w.OpenBattle(1);
    ASSERT_TRUE(w.RunUntilReady());
    ASSERT_NE(w.player->Castle(), nullptr);
    EXPECT_EQ(w.player->CastlePoint(),
              w.player->Castle()->transform().position() + Engine::Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(w.player->CastleBounds().size(), Engine::Vector3(4.0f, 6.0f, 4.0f));

    std::vector<Engine::Ref<Engine::GameObject>> left;
    for (Engine::GameObject* parent : {w.player->PlayerUnitsParent(), w.player->HeroesUnitsParent(),
                                       w.player->ArmyUnitsParent(), w.player->GodUnitsParent()}) {
        ASSERT_NE(parent, nullptr);
        for (int i = 0; i < 2; ++i) left.emplace_back(w.world.CreateGameObject("Unit", &parent->transform()));
    }
    w.player->CleanupUnits();
    w.world.Step(1);
    for (const auto& unit : left) EXPECT_EQ(unit.Get(), nullptr);
}

}  // namespace
