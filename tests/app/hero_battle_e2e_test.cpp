// The first level booted in-process with Merlin on the castle: he stands on the first
// construction point, holds his orb while the player aims, throws it with the player's volley
// through the real aiming input, and the first volley with his blast wins the level (the archers
// alone take three); the enemies killed are counted and saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/level/level.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_heroes_service.h"
#include "battle/units/projectiles/projectile.h"
#include "collection/heroes/hero.h"
#include "collection/player_stats/i_player_stats_service.h"
#include "engine/app/play_script.h"
#include "engine/core/game_object.h"
#include "engine/datetime/time_zone.h"
#include "engine/di/di_container.h"
#include "persistence/saves/save_packer.h"
#include "persistence/saves/save_value_json.h"
#include "tests/app/booted_game.h"
#include "tests/app/replay_support.h"

namespace {

using AppTestSupport::BootedGame;

// The saved kill count; -1 when the save holds none.
int SavedKills(const nlohmann::json& save) {
    // The document may not be an object or may lack the section, so both are checked before
    // indexing. The polling at the end of the test then sees -1 and goes on waiting instead of
    // failing on an early document.
    if (!save.is_object() || !save.contains("PlayerStats")) return -1;
    const nlohmann::json& value = save["PlayerStats"]["KilledEnemiesCount"];
    // A value of another type would make get<int> throw, so it is reported like an absent count.
    return value.is_number() ? value.get<int>() : -1;
}

TEST(HeroBattleEndToEnd, MerlinThrowsHisOrbWithTheVolleyAndTheKillsAreCountedAndSaved) {
    BootedGame game;
    ASSERT_TRUE(game.RunUntilPlayersFirstTurn()) << game.Summary();
    auto stats = game.project().TryResolve<PlayerStats::IPlayerStatsService>();
    ASSERT_NE(stats, nullptr);
    // The baseline is taken before the volley; later checks add this battle's kills to it, so they
    // hold whatever count the game booted with.
    const int killsBefore = stats->KilledEnemiesCount();

    Bowfolk::PlayerHeroesService* heroes = game.player()->HeroesService();
    ASSERT_NE(heroes, nullptr);
    ASSERT_TRUE(heroes->HasPointsForConstruction());
    // The cast gives null both when nothing was built and when what was built is not a Hero, and
    // the assertion below stops the test in either case.
    auto* merlin = dynamic_cast<Bowfolk::Hero*>(heroes->BuildDynamicConstruction("Units/HeroMerlin", true));
    ASSERT_NE(merlin, nullptr) << game.Summary();
    EXPECT_EQ(merlin->heroArchetype().StoredSaveName(), "Merlin");
    EXPECT_EQ(merlin->heroArchetype().hero, "Units/HeroMerlin") << "his whole record from the heroes' list";
    EXPECT_EQ(merlin->Type(), Bowfolk::UnitType::Hero);
    EXPECT_GT(merlin->MaxHealth(), 100.0f) << "his level's health";
    // No drag has been played yet, so the orb must already be in his hand as soon as he is built
    // during the player's turn.
    ASSERT_NE(merlin->aimingProjectile(), nullptr) << "the orb is held while the player aims";
    EXPECT_EQ(merlin->aimingProjectile()->transform().parent(), merlin->bucketPivot());

    // The counters are declared before the connections whose callbacks refer to them, so they are
    // destroyed after them. Subscribing only now, after he is built, limits the counts to the
    // scripted drag.
    int thrown = 0;
    Engine::Connection shot = merlin->OnShoot.Subscribe([&] { ++thrown; });
    int aims = 0;
    Engine::Connection aimed = merlin->OnStartAim.Subscribe([&] { ++aims; });

    std::string error;
    // The drag moves 289 to the left and 289 up (540 to 251, 1100 to 811), a straight diagonal
    // spread over 20 frames. The last step waits for the level's end, so the checks after Play
    // look at a finished battle.
    std::optional<Engine::PlayScript> script = Engine::PlayScript::Parse(
        R"({"timeout": 20, "steps": [
              {"step": "wait", "seconds": 0.5},
              {"step": "drag", "from": [540, 1100], "to": [251, 811], "frames": 20},
              {"step": "wait", "signal": "LevelCompleted", "note": "the orb's blast finishes what the arrows leave"}]})",
        "hero volley", error);
    ASSERT_TRUE(script.has_value()) << error;
    std::string summary;
    // The script is moved into Play, so it must not be used again after this line.
    ASSERT_TRUE(AppTestSupport::Play(game, std::move(*script), summary)) << summary;
    EXPECT_EQ(aims, 1);
    EXPECT_EQ(thrown, 1) << "one orb in the volley";

    // Kills are counted from the signal trace, a source apart from the stats service, so the two
    // can be checked against each other: with 2 before and 5 traced, the service must say 7.
    const int kills = static_cast<int>(AppTestSupport::Lines(game.Trace(), "UnitKilled").size());
    EXPECT_GT(kills, 0) << "the volley kills on the enemy castle";
    EXPECT_EQ(game.level()->state(), Bowfolk::Signals::LevelState::Win);
    EXPECT_EQ(stats->KilledEnemiesCount(), killsBefore + kills);
    nlohmann::json save;
    // The save may lag behind the live count, so it is read again until it matches exactly, within
    // the limit of 600. The document is kept outside the lambda so that a failure prints the last
    // one read.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            save = game.SaveDocument();
            return SavedKills(save) == killsBefore + kills;
        },
        600))
        << save.dump();
}

}  // namespace
