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
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::BootedGame;
using LevelState = Bowfolk::Signals::LevelState;

// Five minutes of game time: far beyond either replay, short of a hang.
constexpr int kFrameLimit = 60 * 60 * 5;

// How one replay ended.
struct Replay {
    bool passed = false;
    std::string summary;
    int64_t frames = 0;
    LevelState state = LevelState::InProgress;
    // The player's turns (TurnBegin lines of the player's side) and shots in the battle trace.
    size_t playerTurns = 0;
    size_t playerShots = 0;
    int killGold = 0;
    // Every unit's name and position bits at the end, in the world's order.
    std::vector<std::string> units;
    std::vector<uint32_t> positionBits;
};

std::optional<Engine::PlayScript> LoadScript(const std::string& relative) {
    std::string error;
    auto script = Engine::PlayScript::Load(std::filesystem::path(BOWFOLK_SOURCE_DIR) / relative, error);
    EXPECT_TRUE(script.has_value()) << error;
    return script;
}

// Plays `script` on the booted game until it ends (every step passed, or one failed).
bool Play(BootedGame& game, Engine::PlayScript script, std::string& summary) {
    Engine::ScriptedPlay play(game.world(), std::move(script));
    Engine::Connection watch = game.session().projectCreated().Subscribe(
        [&play](Engine::DiContainer& container) { play.WatchSignals(container.signalBus()); });
    if (Engine::DiContainer* project = game.session().project()) play.WatchSignals(project->signalBus());
    game.RunUntil([&] { return play.ended(); }, kFrameLimit);
    if (!play.ended()) play.End("the test's frame limit was reached");
    summary = play.Summary();
    for (const std::string& line : game.log().Lines(Engine::LogLevel::Error)) summary += "\n[E] " + line;
    return play.passed();
}

Replay PlayReplay(BootedGame& game, const std::string& relative) {
    Replay replay;
    std::optional<Engine::PlayScript> script = LoadScript(relative);
    if (!script || !game.started()) return replay;
    replay.passed = Play(game, std::move(*script), replay.summary);
    replay.frames = game.world().time().frameCount();
    if (Bowfolk::Level* level = game.level()) replay.state = level->state();
    const std::vector<nlohmann::json> trace = game.Trace();
    for (const nlohmann::json& line : AppTestSupport::Lines(trace, "TurnBegin"))
        replay.playerTurns += line.value("side", "") == "player" ? 1 : 0;
    replay.playerShots = AppTestSupport::Lines(trace, "PlayerShot").size();
    for (const nlohmann::json& kill : AppTestSupport::Lines(trace, "UnitKilled"))
        replay.killGold += kill.value("moneyReward", 0);
    // The dead too, hidden ones included: where every body came to rest is part of the replay.
    for (Bowfolk::Unit* unit : game.world().FindObjectsOfType<Bowfolk::Unit>(true)) {
        replay.units.push_back(unit->gameObject().name());
        const Engine::Vector3 p = unit->transform().position();
        for (float f : {p.x, p.y, p.z}) replay.positionBits.push_back(std::bit_cast<uint32_t>(f));
    }
    return replay;
}

// The save document of <data dir>/save.dat as JSON; null when there is none yet.
nlohmann::json SaveFile(BootedGame& game) {
    const std::filesystem::path file = game.dataDir() / "save.dat";
    auto packer = game.project().TryResolve<Thornvale::Saves::ISavePacker>();
    if (!packer || !std::filesystem::exists(file)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    Engine::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        std::optional<Thornvale::Saves::SaveValue> document = packer->Unpack(bytes);
        if (!document) return nullptr;
        return nlohmann::json::parse(
            Thornvale::Saves::SaveValueJson::Dump(*document, Engine::TimeZone::Utc(), -1));
    } catch (const std::exception&) {
        return nullptr;  // being replaced meanwhile: the next frame reads it whole
    }
}

// A preference of <data dir>/prefs.json as int; -1 when it is not there.
int PrefInt(BootedGame& game, const std::string& key) {
    std::ifstream in(game.dataDir() / "prefs.json");
    const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    if (prefs.is_discarded()) return -1;
    const nlohmann::json& entries = prefs.contains("entries") ? prefs["entries"] : prefs;
    if (!entries.contains(key) || !entries[key].contains("value")) return -1;
    const nlohmann::json& value = entries[key]["value"];
    return value.is_number_integer() ? value.get<int>() : -1;
}

int SavedInt(const nlohmann::json& save, const char* component, const char* field) {
    if (!save.is_object() || !save.contains(component) || !save[component].contains(field)) return -1;
    const nlohmann::json& value = save[component][field];
    return value.is_number() ? static_cast<int>(value.get<double>()) : -1;
}

void ExpectSameReplay(const Replay& first, const Replay& again) {
    EXPECT_EQ(first.state, again.state);
    EXPECT_EQ(first.frames, again.frames);
    EXPECT_EQ(first.playerTurns, again.playerTurns);
    EXPECT_EQ(first.killGold, again.killGold);
    EXPECT_EQ(first.units, again.units);
    EXPECT_EQ(first.positionBits, again.positionBits) << "a unit ended elsewhere, if only by a bit";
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

        // The payout lands in the files: the save document and the wallet's preferences.
        constexpr int kPlayersPower = 135;  // nine starting archers at the shipped stats
        nlohmann::json save;
        ASSERT_TRUE(game.RunUntil(
            [&] {
                save = SaveFile(game);
                return SavedInt(save, "Level", "LevelsPlayed") == 1 &&
                       PrefInt(game, "G_PlayerMoney") == 200 + won.killGold;
            },
            600))
            << save.dump() << "\nkill gold " << won.killGold;
        EXPECT_EQ(SavedInt(save, "Level", "CurrentLevel"), 1) << save.dump();
        EXPECT_EQ(SavedInt(save, "Balance", "WinsUntilDifficultyUps"), 2) << save.dump();
        EXPECT_EQ(SavedInt(save, "Balance", "CachedPlayerPower"), kPlayersPower) << save.dump();
        EXPECT_EQ(PrefInt(game, "G_PlayerGems"), 25) << "the authored 20 and the 5 won";

        // The win screen's own button, tapped as a player would, loads level 2.
        std::optional<Engine::PlayScript> next = Engine::PlayScript::Parse(
            R"([{"step": "tap", "path": "ScreenCanvas/Screens/UIWinScreen/NextLevelButton"}])", "next level",
            won.summary);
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
