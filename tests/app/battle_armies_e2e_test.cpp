// Ground armies in the real game: the army levels of the first land played through their
// shipped replays (Meadow 5's army marches and storms the player's castle; Meadow 7's castle
// comes up when its army has fallen), the same replay played twice ending on the same bits,
// and a player army meeting the enemy's on the navigation mesh and fighting until one is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/armies/battle_army.h"
#include "battle/armies/battle_group.h"
#include "battle/sides/ai_army_service.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_army_service.h"
#include "battle/sides/player_controller.h"
#include "battle/units/unit_data_library.h"
#include "battle/units/warrior.h"
#include "engine/app/play_script.h"
#include "engine/app/scripted_play.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "screens/battle/spotlight_popup.h"
#include "tests/app/booted_game.h"
#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/replay_support.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::BootedGame;
using AppTestSupport::BootOptions;
using AppTestSupport::Replay;
using LevelState = Bowfolk::Signals::LevelState;

// These replays are about the armies: the free daily reward, which the menu would offer from
// level 5 on, opens later for these players.
constexpr const char* kNoFreeReward = R"({"FeaturesConfig": {"AdDailyRewardsUnlockAtLevel": 1000}})";

// A returning player whose next level is `levelIndex` (0-based) of the first land.
BootOptions AtLevel(int levelIndex) {
    return BootOptions{.seed = 1,
                       .draws = false,
                       .prefs = {{"G_CurrentLevel", levelIndex}, {"G_LevelsPlayed", levelIndex}},
                       .remoteConfig = kNoFreeReward};
}

// Info lines of the log that begin with `prefix`.
size_t CountLines(const Engine::LogCapture& log, const std::string& prefix) {
    const std::vector<std::string> lines = log.Lines(Engine::LogLevel::Info);
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST(BattleArmiesEndToEnd, TheMeadow5ReplayMarchesTheEnemyArmyFourStepsStormsTheCastleAndDrawsTheMelee) {
    Engine::Testing::TempDirectory run;
    const std::filesystem::path data = run.path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json")
        << R"({"format": 1, "entries": {"G_CurrentLevel": {"type": "int", "value": 4},)"
           R"( "G_LevelsPlayed": {"type": "int", "value": 4}}})";
    std::ofstream(data / "remote-config.json") << kNoFreeReward;
    const AppTestSupport::GameRun game = AppTestSupport::Run(
        "cd '" + run.path().string() +
        "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen '" BOWFOLK_EXECUTABLE
        "' --headless --seed 1 --data-dir '" +
        data.string() + "' --script '" BOWFOLK_SOURCE_DIR "/tests/scripts/meadow5_army.json' 2>&1");
    ASSERT_EQ(game.status, 0) << game.output;
    EXPECT_TRUE(game.Has("[Script] 31 of 31 steps passed")) << game.output;
    // One march step per enemy turn, then the storm of the castle's archers.
    size_t steps = 0;
    for (size_t at = game.output.find("MoveRoutine(("); at != std::string::npos;
         at = game.output.find("MoveRoutine((", at + 1))
        ++steps;
    EXPECT_EQ(steps, 4u) << game.output;
    // Merlin, taken from the level's balloon, keeps one more of the castle's archers standing.
    EXPECT_TRUE(game.Has("AttackCastleRoutine() - enemyCastleBowfolk.Count = 10")) << game.output;
    EXPECT_TRUE(game.Has("battle: level 5 won") || game.Has("battle: level 5 lost")) << game.output;
    for (const char* name : {"spotlight.png", "meadow5_melee.png"}) {
        const std::filesystem::path picture = run.path() / name;
        ASSERT_TRUE(std::filesystem::exists(picture)) << name << "\n" << game.output;
        EXPECT_GT(std::filesystem::file_size(picture), 1000u) << name;
    }
}

TEST(BattleArmiesEndToEnd, TheMeadow5ReplayPlaysTheSameBattleAgainWithTheSameSeed) {
    Engine::Testing::TempDirectory scratch;
    const std::string script =
        AppTestSupport::WithoutScreenshots("tests/scripts/meadow5_army.json", scratch.path());
    Replay first;
    {
        BootedGame game(AtLevel(4));
        first = AppTestSupport::PlayReplay(game, script);
        ASSERT_TRUE(first.passed) << first.summary;
        EXPECT_EQ(first.state, LevelState::Win);
        EXPECT_EQ(CountLines(game.log(), "MoveRoutine(("), 4u);
        Bowfolk::AIArmyService* army = game.enemy()->armyService();
        ASSERT_NE(army, nullptr);
        EXPECT_EQ(army->CurrentUnitsCount(), 0) << "the enemy fell with its army";
        EXPECT_EQ(army->TotalUnitCount(), 10);
    }
    BootedGame again(AtLevel(4));
    const Replay replayed = AppTestSupport::PlayReplay(again, script);
    ASSERT_TRUE(replayed.passed) << replayed.summary;
    AppTestSupport::ExpectSameReplay(first, replayed);
}

TEST(BattleArmiesEndToEnd,
     OnMeadow7TheCastleComesUpWhenTheArmyHasFallenAndShootsNoLaterThanTheNextEnemyTurn) {
    BootedGame game(AtLevel(6));
    Engine::Testing::TempDirectory scratch;
    const Replay replay = AppTestSupport::PlayReplay(
        game, AppTestSupport::WithoutScreenshots("tests/scripts/meadow7_two_waves.json", scratch.path()));
    ASSERT_TRUE(replay.passed) << replay.summary;

    Bowfolk::AIArmyService* army = game.enemy()->armyService();
    ASSERT_NE(army, nullptr);
    EXPECT_EQ(army->CurrentUnitsCount(), 0);
    Engine::GameObject* castle = game.enemy()->Castle();
    ASSERT_NE(castle, nullptr);
    EXPECT_TRUE(castle->activeInHierarchy()) << "the second wave stands";

    // In the trace: the army's last death, then the castle's volley.
    const std::vector<nlohmann::json> trace = game.Trace();
    size_t lastKill = trace.size(), shot = trace.size();
    for (size_t i = 0; i < trace.size(); ++i) {
        const std::string signal = trace[i].value("signal", "");
        if (signal == "UnitKilled" && shot == trace.size()) lastKill = i;
        if (signal == "EnemyShot" && shot == trace.size() && lastKill != trace.size()) shot = i;
    }
    ASSERT_LT(lastKill, trace.size());
    ASSERT_LT(shot, trace.size()) << "the castle never shot";
    size_t turnOfKill = 0, turnOfShot = 0;
    for (size_t i = 0; i < trace.size(); ++i) {
        if (trace[i].value("signal", "") != "TurnBegin") continue;
        if (i < lastKill) turnOfKill = i;
        if (i < shot) turnOfShot = i;
    }
    // The castle shoots in the enemy turn the army fell in or, when the player's volley felled it,
    // in the very next enemy turn: no enemy turn passes without the castle.
    EXPECT_EQ(trace[turnOfShot].value("side", ""), "enemy");
    for (size_t i = lastKill + 1; i < turnOfShot; ++i) {
        if (trace[i].value("signal", "") != "TurnBegin") continue;
        EXPECT_NE(trace[i].value("side", ""), "enemy") << "an enemy turn went by without the castle at " << i;
    }
    EXPECT_LE(turnOfKill, turnOfShot);
}

TEST(BattleArmiesEndToEnd, APlayerArmyMeetsTheEnemyArmyFightsOnTheNavMeshUntilOneIsGoneAndTheRestCloseRanks) {
    BootedGame game(AtLevel(4));
    ASSERT_TRUE(game.started());
    Engine::Testing::TempDirectory scratch;
    // From the menu into the battle, up to the player's first turn.
    const std::filesystem::path opening = scratch.path() / "opening.json";
    std::ofstream(opening) << R"({"timeout": 60, "steps": [
        {"step": "wait", "object": "ScreenCanvas/Screens/UIMenuScreen", "active": true},
        {"step": "wait", "object": "ScreenCanvas/Screens/Popup_FeatureUnlock", "active": true},
        {"step": "wait", "object": "ScreenCanvas/Screens/Popup_FeatureUnlock", "active": false},
        {"step": "wait", "seconds": 1},
        {"step": "tap", "path": "UIMenuScreen/PlayButton"},
        {"step": "wait", "signal": "TurnBegin"},
        {"step": "wait", "object": "ScreenCanvas/Screens/SpotlightPopup", "active": true}]})";
    ASSERT_TRUE(AppTestSupport::PlayReplay(game, opening.string()).passed);
    // The level's balloon offers Merlin, who would shoot the enemy army down before the armies
    // meet; this fight is the armies' own, so the offer is let go untaken.
    for (Bowfolk::SpotlightPopup* spotlight : game.world().FindObjectsOfType<Bowfolk::SpotlightPopup>())
        spotlight->Close(true);
    game.RunFor(0.5);

    // Eight swordsmen in two columns in front of the castle, registered for the battle.
    Bowfolk::PlayerArmyService* army = game.player()->ArmyService();
    ASSERT_NE(army, nullptr);
    BattleGroupSpawnInfo group;
    group.Archetype =
        game.world().GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/PlayerSwordsman");
    ASSERT_NE(group.Archetype, nullptr);
    group.count = 8;
    group.Format.ColumnQuantity = 2;
    army->ArmyInfo = {group};
    army->CreateArmy();
    army->SetupArmy();
    ASSERT_EQ(army->UnitCount(), 8);

    // The player shoots over the armies' heads each turn while both march toward each other.
    const std::filesystem::path turns = scratch.path() / "turns.json";
    std::ofstream(turns) << R"({"timeout": 60, "steps": [
        {"step": "wait", "seconds": 0.5},
        {"step": "drag", "from": [540, 1100], "to": [251, 811], "frames": 20},
        {"step": "repeat", "times": 4, "steps": [
          {"step": "wait", "signal": "TurnBegin"},
          {"step": "wait", "signal": "TurnBegin"},
          {"step": "wait", "seconds": 0.5},
          {"step": "drag", "from": [540, 1100], "to": [251, 811], "frames": 20}]}]})";
    std::string error;
    std::optional<Engine::PlayScript> script = Engine::PlayScript::Load(turns, error);
    ASSERT_TRUE(script.has_value()) << error;
    Engine::ScriptedPlay play(game.world(), std::move(*script));
    play.WatchSignals(game.project().signalBus());
    // Checked the moment the fight is over, before the battle's end can tidy anything away.
    game.RunUntil([&] { return CountLines(game.log(), "END FIGHT") > 0 || play.ended(); }, 60 * 60 * 3);
    ASSERT_GT(CountLines(game.log(), "END FIGHT"), 0u) << "the armies never fought: " << play.Summary();
    // The fight's nav mesh is the shipped prepared one: nothing was built on the spot.
    EXPECT_FALSE(game.log().ContainsFragment(Engine::LogLevel::Warning, "[NavMeshService]"));
    EXPECT_GT(game.world().GetOrCreateSystem<Engine::NavMesh>().polygonCount(), 0);

    Bowfolk::AIArmyService* enemy = game.enemy()->armyService();
    ASSERT_NE(enemy, nullptr);
    const bool playerStands = army->UnitCount() > 0;
    const bool enemyStands = enemy->CurrentUnitsCount() > 0;
    EXPECT_NE(playerStands, enemyStands)
        << "one army is gone, the other holds the field: player " << army->UnitCount() << ", enemy "
        << enemy->CurrentUnitsCount() << "\n"
        << game.Summary();
    // The survivors close ranks: once their groups stop moving they stand in their group's
    // formation, each as far from the first survivor as its slot is from the first survivor's slot.
    play.End("the fight is over");
    const std::shared_ptr<Bowfolk::Armies::BattleArmy> winner =
        playerStands ? army->Army() : enemy->BattleArmy();
    ASSERT_NE(winner, nullptr);
    const auto groups = winner->Groups();
    game.RunUntil(
        [&] {
            return std::none_of(groups.begin(), groups.end(), [](const auto& g) { return g->IsMoving(); });
        },
        60 * 5);
    size_t standing = 0;
    for (const auto& formed : groups) {
        const std::vector<Bowfolk::Warrior*> units = formed->Units();
        const Bowfolk::Warrior* first = nullptr;
        Engine::Vector3 firstAt, firstSlot;
        for (size_t i = 0; i < units.size(); ++i) {
            if (units[i]->IsDead()) continue;
            ++standing;
            const Engine::Vector3 at = units[i]->GetPosition(),
                                  slot = formed->SlotOf(static_cast<int32_t>(i));
            if (!first) {
                first = units[i];
                firstAt = at;
                firstSlot = slot;
                continue;
            }
            EXPECT_NEAR(at.x - firstAt.x, slot.x - firstSlot.x, 2 * Bowfolk::Warrior::kArriveDistance)
                << units[i]->gameObject().name() << " on slot " << i;
            EXPECT_NEAR(at.z - firstAt.z, slot.z - firstSlot.z, 2 * Bowfolk::Warrior::kArriveDistance)
                << units[i]->gameObject().name() << " on slot " << i;
        }
    }
    EXPECT_GT(standing, 0u);
}

}  // namespace
