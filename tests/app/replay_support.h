#pragma once
// Shipped replays played on the in-process game: how a replay ended and what the battle left
// behind, so end-to-end tests can check the outcome and that the same seed plays the same again.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/level/level.h"
#include "battle/units/destruction/destruction_block.h"
#include "battle/units/unit.h"
#include "engine/app/play_script.h"
#include "engine/app/scripted_play.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "game/game_session.h"
#include "tests/app/booted_game.h"

namespace AppTestSupport {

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
    // The castles' breakable pieces: how many are broken, and where every piece is, in the
    // world's order.
    size_t brokenPieces = 0;
    std::vector<uint32_t> pieceBits;
};

inline std::optional<Engine::PlayScript> LoadScript(const std::string& relative) {
    std::string error;
    auto script = Engine::PlayScript::Load(std::filesystem::path(BOWFOLK_SOURCE_DIR) / relative, error);
    EXPECT_TRUE(script.has_value()) << error;
    return script;
}

// Plays `script` on the booted game until it ends (every step passed, or one failed).
inline bool Play(BootedGame& game, Engine::PlayScript script, std::string& summary) {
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

inline Replay PlayReplay(BootedGame& game, const std::string& relative) {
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
    for (Bowfolk::DestructionPiece* piece : game.world().FindObjectsOfType<Bowfolk::DestructionPiece>(true)) {
        replay.brokenPieces += piece->broken() ? 1 : 0;
        const Engine::Vector3 p = piece->transform().position();
        for (float f : {p.x, p.y, p.z}) replay.pieceBits.push_back(std::bit_cast<uint32_t>(f));
    }
    return replay;
}

inline void ExpectSameReplay(const Replay& first, const Replay& again) {
    EXPECT_EQ(first.state, again.state);
    EXPECT_EQ(first.frames, again.frames);
    EXPECT_EQ(first.playerTurns, again.playerTurns);
    EXPECT_EQ(first.killGold, again.killGold);
    EXPECT_EQ(first.units, again.units);
    EXPECT_EQ(first.positionBits, again.positionBits) << "a unit ended elsewhere, if only by a bit";
    EXPECT_EQ(first.brokenPieces, again.brokenPieces);
    EXPECT_TRUE(first.pieceBits == again.pieceBits) << "a castle piece ended elsewhere, if only by a bit";
}

}  // namespace AppTestSupport
