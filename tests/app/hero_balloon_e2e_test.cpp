// The hero balloon over the real battle scene and templates: on Merlin's first offer level it
// comes in beside the player's castle with the spotlight, and the spotlight's tap puts Merlin on
// the castle for the level and lets the level's start go on, once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "battle/sides/player_heroes_service.h"
#include "collection/heroes/hero.h"
#include "collection/heroes/hero_balloon.h"
#include "collection/heroes/hero_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/ui/ui_driver.h"
#include "engine/window/gl_backend.h"
#include "screens/battle/spotlight_popup.h"
#include "tests/app/booted_game.h"

namespace {

using AppTestSupport::BootedGame;

TEST(HeroBalloonEndToEnd, MerlinsFirstOfferComesFreeWithTheSpotlightAndItsTapPutsHimOnTheCastle) {
    // Level number 5 (id 4) is Merlin's first offer level.
    BootedGame game(AppTestSupport::BootOptions{
        .seed = 1, .draws = true, .prefs = {{"G_CurrentLevel", 4}, {"G_LevelsPlayed", 4}}});
    // A returning player starts at the menu.
    Engine::UiDriver ui(game.world());
    ASSERT_TRUE(game.PlayFromMenu()) << game.Summary();
    Engine::DiContainer* scene = game.battleScene();
    ASSERT_NE(scene, nullptr);
    auto heroes = scene->TryResolve<Bowfolk::PlayerHeroesService>();
    ASSERT_NE(heroes, nullptr);
    const auto managers = game.world().FindObjectsOfType<Bowfolk::HeroManager>();
    ASSERT_EQ(managers.size(), 1u);
    Bowfolk::HeroManager& manager = *managers.front();
    EXPECT_TRUE(manager.IsBalloonLevel());
    ASSERT_EQ(heroes->HeroesCount(), 0);

    // The level-start flow lets the balloon in once the start animation is over.
    Bowfolk::HeroBalloon* balloon = manager.balloon();
    ASSERT_NE(balloon, nullptr) << game.Summary();
    ASSERT_TRUE(game.RunUntil([&] { return balloon->isSetup(); }, 600)) << game.Summary();
    EXPECT_TRUE(balloon->isFree());
    // The spotlight opens through the UI controller, a few frames on.
    std::vector<Bowfolk::SpotlightPopup*> spotlights;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            spotlights = game.world().FindObjectsOfType<Bowfolk::SpotlightPopup>();
            return !spotlights.empty();
        },
        300))
        << game.Summary();
    ASSERT_EQ(spotlights.size(), 1u);
    ASSERT_TRUE(game.RunUntil([&] { return spotlights.front()->fingerShown(); }, 120));
    game.RunFor(0.5);
    // With BOWFOLK_PICTURE_DIR set, a picture of the offer is kept there to look at.
    if (const char* out = std::getenv("BOWFOLK_PICTURE_DIR"); out && game.backend())
        game.backend()->ReadFrame().WritePng(std::filesystem::path(out) / "hero_balloon.png");

    spotlights.front()->OnTap();
    ASSERT_TRUE(game.RunUntil([&] { return heroes->HeroesCount() == 1; }, 300)) << game.Summary();
    auto* merlin = dynamic_cast<Bowfolk::Hero*>(heroes->Heroes().front());
    ASSERT_NE(merlin, nullptr);
    EXPECT_EQ(merlin->heroArchetype().StoredSaveName(), "Merlin");
    game.RunFor(3.0);
    EXPECT_TRUE(game.world().FindObjectsOfType<Bowfolk::HeroBalloon>().empty()) << "the balloon flew away";
}

}  // namespace
