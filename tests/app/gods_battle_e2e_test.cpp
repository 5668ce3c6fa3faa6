// The gods on the battlefield of the real game booted in-process: a returning player whose first
// god stands at level 1 (the gods fixture's old-key progress with the god's level and pick) sees
// the god's statue on its land's base at the castle's statue point and the god's archers in the
// god module; the battle scene switches through its looks from the menu on; a saved pick past
// the god list is no god, with one warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "battle/level/level.h"
#include "battle/level/level_presentation_controller.h"
#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/units_boost_service.h"
#include "battle/units/unit.h"
#include "collection/gods/statues/statue.h"
#include "collection/gods/statues/statue_base.h"
#include "collection/gods/statues/statue_spawn_point.h"
#include "collection/gods/statues/statues_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "tests/app/booted_game.h"

namespace {

using AppTestSupport::BootedGame;
using AppTestSupport::BootOptions;
using Bowfolk::Presentation::LevelPresentationController;
using Bowfolk::Presentation::LevelPresentationState;

const std::filesystem::path kSource = BOWFOLK_SOURCE_DIR;

// The gods fixture's integer preferences, with `extra` on top.
std::vector<std::pair<std::string, int>> FixturePrefs(std::vector<std::pair<std::string, int>> extra) {
    std::ifstream in(kSource / "tests/fixtures/gods/prefs.json");
    const nlohmann::json prefs = nlohmann::json::parse(in);
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [key, entry] : prefs.at("entries").items())
        if (entry.value("type", "") == "int") out.emplace_back(key, entry.at("value").get<int>());
    for (auto& pair : extra) out.push_back(std::move(pair));
    return out;
}

LevelPresentationController* Presentation(BootedGame& game) {
    Engine::DiContainer* scene = game.battleScene();
    auto found = scene ? scene->TryResolve<LevelPresentationController>() : nullptr;
    return found.get();
}

Bowfolk::StatuesManager* Statues(BootedGame& game) {
    Engine::DiContainer* scene = game.battleScene();
    auto found = scene ? scene->TryResolve<Bowfolk::StatuesManager>() : nullptr;
    return found.get();
}

// Frames until the menu has turned the battle scene to its castle look and the castle has been
// measured, then one more second.
bool RunUntilMenu(BootedGame& game) {
    const bool menu = game.RunUntil(
        [&] {
            LevelPresentationController* p = Presentation(game);
            return p && p->IsCastleView();
        },
        3600);
    game.RunFor(1.0);
    return menu;
}

TEST(GodsBattleEndToEnd, TheFirstGodAtLevelOneStandsOnTheCastleWithItsArchersAndBoosts) {
    BootedGame game(
        BootOptions{.seed = 1, .prefs = FixturePrefs({{"ZeusLevel", 1}, {"SelectedGodIndex", 0}})});
    ASSERT_TRUE(game.started()) << game.Summary();
    ASSERT_TRUE(RunUntilMenu(game)) << game.Summary();
    Bowfolk::PlayerController* player = game.player();
    ASSERT_NE(player, nullptr);
    Bowfolk::Castle* castle = player->PlayerCastle();
    ASSERT_NE(castle, nullptr);
    Bowfolk::StatuesManager* statues = Statues(game);
    ASSERT_NE(statues, nullptr);

    // The statue: Zeus's, on the land's base, at the castle's statue point.
    EXPECT_EQ(statues->CurrentStatueIndex(), 0);
    Bowfolk::Statue* statue = statues->CurrentStatue();
    ASSERT_NE(statue, nullptr) << game.Summary();
    EXPECT_EQ(statue->gameObject().name(), "ZeusStatue");
    Engine::Vector3 point;
    ASSERT_TRUE(castle->TryGetActiveStatuePosition(point));
    EXPECT_NEAR((statue->transform().position() - point).magnitude(), 0.0f, 1e-3f);
    ASSERT_NE(statue->base(), nullptr);
    EXPECT_NE(statue->base()->GetComponentInChildren<Bowfolk::StatueBase>(true), nullptr);
    ASSERT_NE(statue->pedestal(), nullptr);
    EXPECT_TRUE(statue->pedestal()->activeSelf());
    EXPECT_TRUE(statue->gameObject().activeInHierarchy());
    // Standing on the base's marker, above the base.
    EXPECT_GT(statue->root()->position().y, statue->transform().position().y);

    // The god module is up with Zeus's storm archer in its place.
    Bowfolk::CastleModule* module = castle->GodModule();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->gameObject().activeInHierarchy());
    const std::vector<Bowfolk::Unit*> gods = player->GetGodUnits();
    ASSERT_EQ(gods.size(), 1u) << game.Summary();
    const Engine::Bounds& box = module->ModuleBounds();
    for (Bowfolk::Unit* unit : gods) {
        EXPECT_TRUE(unit->gameObject().activeInHierarchy());
        EXPECT_EQ(unit->transform().parent(), &player->GodUnitsParent()->transform());
        const Engine::Vector3 at = unit->transform().position();
        EXPECT_GE(at.x, box.min().x - 0.5f);
        EXPECT_LE(at.x, box.max().x + 0.5f);
        EXPECT_GE(at.y, box.max().y - 0.5f) << "on top of the module";
        // Level 1 of Zeus: health +10 %, damage +5 %.
        EXPECT_EQ(unit->HpBoostPercent, 10);
        EXPECT_EQ(unit->DamageBoostPercent, 5);
    }
    for (Bowfolk::Unit* archer : player->GetArcherUnits()) EXPECT_EQ(archer->HpBoostPercent, 10);

    // The module's roof wears Zeus's colour.
    size_t painted = 0;
    for (Engine::MeshRenderer* renderer :
         module->gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
        if (renderer->sharedMaterial() && renderer->sharedMaterial()->name() == "ZeusModule") ++painted;
    EXPECT_GE(painted, 1u);

    const std::vector<std::string> errors = game.log().Lines(Engine::LogLevel::Error);
    EXPECT_TRUE(errors.empty()) << game.Summary();
}

TEST(GodsBattleEndToEnd, TheBattleSceneSwitchesThroughItsLooksFromTheMenuOn) {
    BootedGame game(
        BootOptions{.seed = 1, .prefs = FixturePrefs({{"ZeusLevel", 1}, {"SelectedGodIndex", 0}})});
    ASSERT_TRUE(game.started()) << game.Summary();
    ASSERT_TRUE(RunUntilMenu(game)) << "the menu opens in the castle look\n" << game.Summary();
    LevelPresentationController* looks = Presentation(game);
    ASSERT_NE(looks, nullptr);
    Bowfolk::PlayerController* player = game.player();
    Bowfolk::Castle* castle = player->PlayerCastle();
    ASSERT_NE(castle, nullptr);
    auto* spawnPoint = game.world().FindObjectOfType<Bowfolk::StatueSpawnPoint>();
    ASSERT_NE(spawnPoint, nullptr);
    std::vector<Engine::GameObject*> modules;
    for (const auto& module : castle->Modules())
        if (module.Get()) modules.push_back(&module->gameObject());
    ASSERT_FALSE(modules.empty());
    auto shown = [](Engine::GameObject* object) { return object && object->activeSelf(); };
    auto allModules = [&](bool active) {
        for (Engine::GameObject* module : modules)
            if (module->activeSelf() != active) return false;
        return true;
    };

    // The gods look hides the castle's modules (entered twice, once) and the archers and heroes,
    // and keeps the army, the god units, the god module and the statue in sight.
    looks->ShowGodsPreview();
    looks->ShowGodsPreview();
    EXPECT_EQ(looks->CurrentState(), LevelPresentationState::GodsPreview);
    EXPECT_TRUE(allModules(false));
    EXPECT_TRUE(shown(player->Castle()));
    EXPECT_TRUE(shown(player->ArmyUnitsParent()));
    EXPECT_TRUE(shown(player->GodUnitsParent()));
    EXPECT_FALSE(shown(player->PlayerUnitsParent()));
    EXPECT_FALSE(shown(player->HeroesUnitsParent()));
    EXPECT_TRUE(shown(&castle->GodModule()->gameObject()));
    EXPECT_TRUE(spawnPoint->gameObject().activeSelf());
    looks->Leave(LevelPresentationState::GodsPreview);
    EXPECT_TRUE(looks->IsCastleView());
    EXPECT_TRUE(allModules(true));
    EXPECT_TRUE(shown(player->PlayerUnitsParent()));

    // A module already off before the gods look stays off after it, even when the look is
    // entered twice.
    modules[0]->SetActive(false);
    looks->ShowGodsPreview();
    looks->ShowGodsPreview();
    looks->Leave(LevelPresentationState::GodsPreview);
    EXPECT_FALSE(modules[0]->activeSelf());
    modules[0]->SetActive(true);

    // The skins look hides the castle, every player group and the statue.
    looks->ShowSkinsPreview();
    EXPECT_FALSE(shown(player->Castle()));
    for (Engine::GameObject* group : {player->ArmyUnitsParent(), player->HeroesUnitsParent(),
                                      player->PlayerUnitsParent(), player->GodUnitsParent()})
        EXPECT_FALSE(shown(group));
    EXPECT_FALSE(spawnPoint->gameObject().activeSelf());

    // The hero look shows everything again; leaving a look that is not current does nothing.
    looks->ShowHero();
    EXPECT_TRUE(shown(player->Castle()));
    EXPECT_TRUE(shown(player->PlayerUnitsParent()));
    EXPECT_TRUE(spawnPoint->gameObject().activeSelf());
    EXPECT_TRUE(allModules(true));
    looks->Leave(LevelPresentationState::GodsPreview);
    EXPECT_EQ(looks->CurrentState(), LevelPresentationState::Hero);

    looks->ShowGameplay();
    EXPECT_EQ(looks->CurrentState(), LevelPresentationState::Gameplay);
    looks->RefreshVisualState();
    EXPECT_TRUE(shown(player->HeroesUnitsParent()));
    EXPECT_TRUE(shown(&castle->GodModule()->gameObject())) << "a god is chosen";

    // The framing box reaches past the castle to take in the statue.
    const Engine::Bounds own = castle->CastleBounds();
    const Engine::Bounds framed = looks->GetCastleBounds();
    EXPECT_GE(framed.max().x, own.max().x);
    EXPECT_TRUE(game.log().Lines(Engine::LogLevel::Error).empty()) << game.Summary();
}

TEST(GodsBattleEndToEnd, ASavedPickPastTheGodListIsNoGodWithOneWarning) {
    BootedGame game(BootOptions{.seed = 1, .prefs = FixturePrefs({{"SelectedGodIndex", 7}})});
    ASSERT_TRUE(game.started()) << game.Summary();
    ASSERT_TRUE(RunUntilMenu(game)) << game.Summary();
    Bowfolk::StatuesManager* statues = Statues(game);
    ASSERT_NE(statues, nullptr);
    EXPECT_EQ(statues->CurrentStatue(), nullptr);
    EXPECT_EQ(statues->CurrentStatueIndex(), -1);
    Bowfolk::Castle* castle = game.player()->PlayerCastle();
    ASSERT_NE(castle, nullptr);
    ASSERT_NE(castle->GodModule(), nullptr);
    EXPECT_FALSE(castle->GodModule()->gameObject().activeSelf());
    EXPECT_TRUE(game.player()->GetGodUnits().empty());
    // The level sets the statue up more than once (set-up, the castle's update); one warning.
    size_t warnings = 0;
    for (const std::string& line : game.log().Lines(Engine::LogLevel::Warning))
        if (line.find("saved god index 7") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u) << game.Summary();
    EXPECT_TRUE(game.log().Lines(Engine::LogLevel::Error).empty()) << game.Summary();
}

}  // namespace
