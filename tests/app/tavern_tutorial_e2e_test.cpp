// The tavern tutorial through the built game. The shipped replay (tests/scripts/tavern_tutorial.json
// on a copy of tests/fixtures/tavern_tutorial/: the heroes fixture with Odysseus bought and no hero
// placed) follows the finger from Odysseus's popup to the heroes tab, his equip and upgrade buttons
// and the battle tab; the next start loads him on the first point at level 2, and the flag keeps
// the tutorial from coming again. In-process, the menu's opening of the tutorial frees the first
// castle slot only when more than one hero stands there, and tops the gems up to the upgrade price.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/di/di_container.h"
#include "engine/ui/ui_driver.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "tests/app/booted_game.h"
#include "tests/app/fixture_run.h"
#include "tests/app/product_run.h"

namespace {

nlohmann::json HeroRecord(const nlohmann::json& loaded, const std::string& key) {
    if (!loaded.contains("Heroes") || !loaded["Heroes"].contains("Heroes")) return {};
    const nlohmann::json& heroes = loaded["Heroes"]["Heroes"];
    if (heroes.is_object() && heroes.contains(key)) return heroes[key];
    return {};
}

TEST(TavernTutorialEndToEnd, TheReplayPlacesAndUpgradesOdysseusAndTheNextStartShowsNoTutorial) {
    const AppTestSupport::FixtureRun game("tavern_tutorial");
    const AppTestSupport::ScriptRun run =
        game.Play("tests/scripts/tavern_tutorial.json", "", game.data());
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_FALSE(run.Has("[HeroTavernTutorial] ") && run.Has("is not there")) << run.output;
    EXPECT_TRUE(run.Has("[I] [HeroTavernTutorial] The tavern tutorial is shown")) << run.output;

    const AppTestSupport::GameRun next = game.NextStart();
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json odysseus = HeroRecord(game.LoadedSave(), "odysseus");
    ASSERT_TRUE(odysseus.is_object()) << game.LoadedSave().dump(1);
    EXPECT_EQ(odysseus.value("IsBought", false), true) << odysseus.dump(1);
    EXPECT_EQ(odysseus.value("EquipIndex", -2), 0) << odysseus.dump(1);
    EXPECT_EQ(odysseus.value("Level", -1), 2) << odysseus.dump(1);
    EXPECT_EQ(game.Pref("HeroTavernTutorialShown"), 1);

    if (run.Has("[App] No window could be opened")) GTEST_SKIP() << "No OpenGL context here for the picture";
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(game.data() / "tutorial_tavern.png")) << run.output;
}

TEST(TavernTutorialEndToEnd, TheMenuOpensItFreeingTheFirstSlotOnlyForMoreThanOneHeroAndToppingUpTheGems) {
    struct Case {
        bool herculesPlaced;
        int merlinEquipAfter;
    };
    for (const Case& c : {Case{true, -1}, Case{false, 0}}) {
        SCOPED_TRACE(c.herculesPlaced ? "two heroes placed" : "one hero placed");
        AppTestSupport::BootedGame game(
            AppTestSupport::BootOptions{.prefs = {{"G_CurrentLevel", 15},
                                                  {"G_LevelsPlayed", 15},
                                                  {"G_PlayerGems", 10},
                                                  {"OdysseusBought", 1},
                                                  {"MerlinBought", 1},
                                                  {"MerlinEquipIndex", 0},
                                                  {"HerculesBought", 1},
                                                  {"HerculesEquipIndex", c.herculesPlaced ? 1 : -1}}});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.ReachMenu()) << game.Summary();
        Engine::UiDriver ui(game.world());
        // The arrival popups, and the hero's popup the tutorial opens first, are closed as they come.
        game.CloseMenuPopups();
        ASSERT_TRUE(game.RunUntil([&] { return ui.IsActive("HeroTavernTutorial/FakeButton"); }, 600))
            << game.Summary();
        const auto heroes = game.project().Resolve<Thornvale::Bowfolk::Save::HeroesSave>();
        EXPECT_EQ(heroes->Of("merlin")->EquipIndex(), c.merlinEquipAfter);
        EXPECT_EQ(heroes->Of("hercules")->EquipIndex(), c.herculesPlaced ? 1 : -1);
        // Odysseus's first upgrade costs 85 gems: the 10 the player had are topped up to it.
        EXPECT_EQ(game.project()
                      .Resolve<Thornvale::Wallet::IWallet>()
                      ->GetAmountOf<Thornvale::Wallet::Gem>()
                      .Value(),
                  85);
    }
}

}  // namespace
