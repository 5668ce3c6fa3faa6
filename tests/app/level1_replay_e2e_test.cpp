// The first level played in-process through the real aiming input: the shipped replays
// (tests/scripts/level1_win.json and level1_lose.json) drag the pointer over the battle screen's
// input panel in every player turn until the win or the lose screen shows. The win is paid and
// saved and its next-level button loads level 2; each replay played a second time with the same
// seed ends the same way on the same frame with every unit on the same bits.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/level/level.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "battle/units/unit.h"
#include "engine/app/play_script.h"
#include "engine/app/scripted_play.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/datetime/time_zone.h"
#include "engine/di/di_container.h"
#include "engine/io/file_system.h"
#include "game/game_session.h"
#include "persistence/saves/save_packer.h"
#include "persistence/saves/save_value_json.h"
#include "tests/app/booted_game.h"
#include "tests/app/product_run.h"
#include "tests/app/replay_support.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::BootedGame;
using AppTestSupport::ExpectSameReplay;
using AppTestSupport::PlayReplay;
using AppTestSupport::Replay;
using LevelState = Bowfolk::Signals::LevelState;

// A preference of <data dir>/prefs.json as int; -1 when it is not there.
int PrefInt(BootedGame& game, const std::string& key) {
    const nlohmann::json prefs = AppTestSupport::ReadJson(game.dataDir() / "prefs.json");
    return prefs.is_discarded() ? -1 : AppTestSupport::PrefInt(prefs, key);
}

int SavedInt(const nlohmann::json& save, const char* component, const char* field) {
    if (!save.is_object() || !save.contains(component) || !save[component].contains(field)) return -1;
    const nlohmann::json& value = save[component][field];
    return value.is_number() ? static_cast<int>(value.get<double>()) : -1;
}

TEST(Level1ReplayEndToEnd, TheWinReplayWinsIsPaidAndSavedLoadsLevelTwoAndPlaysTheSameAgain) {
    Replay won;
    {
        BootedGame game;
        won = PlayReplay(game, "tests/scripts/level1_win.json");
        ASSERT_TRUE(won.passed) << won.summary;
        EXPECT_EQ(won.state, LevelState::Win);
        EXPECT_EQ(won.playerShots, won.playerTurns) << "one shot in each of the player's turns";
        EXPECT_GE(won.playerTurns, 1u);
        EXPECT_GT(won.killGold, 0);
        EXPECT_GT(won.brokenPieces, 0u)
            << "the volleys break the enemy castle, so the rerun compares pieces too";

        // The payout lands in the files: the save document and the wallet's preferences.
        constexpr int kPlayersPower = 135;  // nine starting archers at the shipped stats
        nlohmann::json save;
        ASSERT_TRUE(game.RunUntil(
            [&] {
                save = game.SaveDocument();
                return SavedInt(save, "Level", "LevelsPlayed") == 1 &&
                       PrefInt(game, "G_PlayerMoney") == 200 + won.killGold;
            },
            600))
            << save.dump() << "\nkill gold " << won.killGold;
        EXPECT_EQ(SavedInt(save, "Level", "CurrentLevel"), 1) << save.dump();
        EXPECT_EQ(SavedInt(save, "Balance", "WinsUntilDifficultyUps"), 2) << save.dump();
        EXPECT_EQ(SavedInt(save, "Balance", "CachedPlayerPower"), kPlayersPower) << save.dump();
        EXPECT_EQ(PrefInt(game, "G_PlayerGems"), 25) << "the authored 20 and the 5 won";

        // The roulette's decline, tapped as a player would once it has come in, loads level 2.
        std::optional<Engine::PlayScript> next = Engine::PlayScript::Parse(
            R"([{"step": "wait", "seconds": 4},
                {"step": "tap", "path": "ScreenCanvas/Screens/UIWinScreen/Panel/DoubleRewardGroup/RWRoulette/DeclineButton"}])",
            "next level", won.summary);
        ASSERT_TRUE(next.has_value()) << won.summary;
        Bowfolk::Level* first = game.level();
        std::string tapped;
        ASSERT_TRUE(Play(game, std::move(*next), tapped)) << tapped;
        ASSERT_TRUE(game.RunUntil(
            [&] {
                Bowfolk::Level* l = game.level();
                return l && l != first && l->readyToStart();
            },
            3600))
            << game.Summary();
        EXPECT_EQ(game.level()->LevelId(), 1);
        EXPECT_EQ(game.enemy()->CurrentCastleId(), "Castle_Meadow_02");
    }

    // Played again with the same seed, the battle ends the same to the frame and the bit.
    BootedGame again;
    const Replay replayed = PlayReplay(again, "tests/scripts/level1_win.json");
    ASSERT_TRUE(replayed.passed) << replayed.summary;
    ExpectSameReplay(won, replayed);
}

TEST(Level1ReplayEndToEnd, TheLoseReplayLosesToTheEnemysVolleysPaysNothingAndPlaysTheSameAgain) {
    Replay lost;
    {
        BootedGame game;
        lost = PlayReplay(game, "tests/scripts/level1_lose.json");
        ASSERT_TRUE(lost.passed) << lost.summary;
        EXPECT_EQ(lost.state, LevelState::Lose);
        EXPECT_EQ(lost.playerShots, lost.playerTurns);
        EXPECT_EQ(lost.killGold, 0) << "the flat shots fall short of the enemy";
        EXPECT_TRUE(game.player()->GetUnits().empty());
        EXPECT_FALSE(game.enemy()->GetUnits().empty());
        EXPECT_NE(game.session().WalletSummary().find("Gold 200, Gem 20,"), std::string::npos)
            << game.session().WalletSummary();
    }

    BootedGame again;
    const Replay replayed = PlayReplay(again, "tests/scripts/level1_lose.json");
    ASSERT_TRUE(replayed.passed) << replayed.summary;
    ExpectSameReplay(lost, replayed);
}

}  // namespace
