// The hero cage over the real game: from the cage's level on, won levels drop keys at the
// shipped interval, the menu shows the cage button with its badge, the popup spends the keys on
// the locks, and the claim buys Hercules (keeping his bought level) and moves on to the next cage.
#include <gtest/gtest.h>

#include <string>

#include "battle/level/level.h"
#include "battle/sides/ai_controller.h"
#include "battle/units/hero_cage.h"
#include "collection/hero_cage/hero_cage_service.h"
#include "collection/hero_cage/ui/ui_hero_cage_popup.h"
#include "engine/di/di_container.h"
#include "engine/ui/ui_driver.h"
#include "persistence/game_saves/heroes_save.h"
#include "tests/app/booted_game.h"
#include "tests/app/win_screen_support.h"

namespace {

using AppTestSupport::BootedGame;
using Thornvale::Bowfolk::HeroCage::HeroCageService;

// The shipped first cage: Hercules from level id 4, 3 locks, a key every second level; its keys
// all fall inside the first land, so no islands map comes between the levels.
constexpr int kCageLevel = 4;

struct CageRun {
    CageRun()
        : game(AppTestSupport::BootOptions{
              .seed = 1,
              .draws = false,
              .prefs = {{"G_CurrentLevel", kCageLevel}, {"G_LevelsPlayed", kCageLevel}}}),
          ui(game.world()) {}

    bool AtMenu() { return game.ReachMenu(2400); }
    // From the menu: plays the level, wins it at once and moves on to the next level's menu.
    bool WinAndGoOn() {
        if (!ui.Click("UIMenuScreen/PlayButton")) return false;
        if (!game.RunUntilPlayersFirstTurn()) return false;
        game.level()->EnemyLose();
        if (!game.RunUntil([&] { return !AppTestSupport::WinScreenWayOn(ui).empty(); }, 600)) return false;
        return ui.Click(AppTestSupport::WinScreenWayOn(ui)) && AtMenu();
    }
    HeroCageService& cages() { return *game.project().Resolve<HeroCageService>(); }
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> Hercules() {
        return game.project().Resolve<Thornvale::Bowfolk::Save::HeroesSave>()->Of("hercules");
    }

    BootedGame game;
    Engine::UiDriver ui;
};

TEST(HeroCageEndToEnd, KeysFromWonLevelsOpenTheLocksAndTheClaimBuysTheHero) {
    CageRun run;
    ASSERT_TRUE(run.game.started()) << run.game.Summary();
    ASSERT_TRUE(run.AtMenu()) << run.game.Summary();
    HeroCageService& cages = run.cages();
    ASSERT_EQ(cages.ActiveCageIndex(), 0);
    // The cage stands at its own level, with its hero, and no button before the first key.
    ASSERT_NE(run.game.enemy(), nullptr);
    Bowfolk::HeroCage* cage = run.game.enemy()->heroCage();
    ASSERT_NE(cage, nullptr) << run.game.Summary();
    ASSERT_TRUE(cage->heroArchetype().has_value());
    EXPECT_EQ(cage->heroArchetype()->StoredSaveName(), "Hercules");
    EXPECT_FALSE(run.ui.IsActive("UIMenuScreen/HeroCageButton"));
    const int boughtLevel = run.Hercules()->BoughtLevel();

    // Levels 4 to 8: keys at 4, 6 and 8.
    std::string drops;
    for (int level = kCageLevel; level <= kCageLevel + 4; ++level) {
        ASSERT_TRUE(run.WinAndGoOn()) << "level " << level << "\n" << run.game.Summary();
        drops += cages.HasPendingKey() ? 'K' : '-';
        if (level == kCageLevel) {
            EXPECT_TRUE(cages.WasIntroduced());
            EXPECT_TRUE(run.ui.IsActive("UIMenuScreen/HeroCageButton"));
            EXPECT_TRUE(run.ui.IsActive("UIMenuScreen/HeroCageButton/Badge"));
            EXPECT_EQ(run.game.enemy()->heroCage(), nullptr) << "introduced: only at its own level";
        }
    }
    EXPECT_EQ(drops, "K-K-K");
    EXPECT_EQ(cages.KeysCollected(), 3);
    EXPECT_TRUE(cages.ShouldForceShowPopup());

    // The menu button opens the popup; the three keys open the three locks, then the cage.
    ASSERT_TRUE(run.ui.Click("UIMenuScreen/HeroCageButton"));
    ASSERT_TRUE(
        run.game.RunUntil([&] { return run.ui.IsActive("Popup_Hero_Cage/Panel/OpenLockButton"); }, 300))
        << run.game.Summary();
    run.game.RunFor(0.6);
    EXPECT_EQ(run.ui.ReadText("Popup_Hero_Cage/Panel/Keys/Count"), "3");
    EXPECT_EQ(run.ui.ReadText("Popup_Hero_Cage/Panel/HeroName"), "Hercules");
    ASSERT_TRUE(run.ui.Click("Popup_Hero_Cage/Panel/OpenLockButton"));
    EXPECT_EQ(cages.OpenedLocks(), 3);
    ASSERT_TRUE(run.game.RunUntil(
        [&] { return run.ui.IsActive("Popup_Hero_Cage/Panel/ClaimPanel/ClaimButton"); }, 120));
    run.game.RunFor(0.1);
    ASSERT_TRUE(run.ui.Click("Popup_Hero_Cage/Panel/ClaimPanel/ClaimButton"));
    EXPECT_TRUE(run.Hercules()->IsBought());
    EXPECT_EQ(run.Hercules()->BoughtLevel(), boughtLevel);
    EXPECT_EQ(cages.KeysCollected(), 0);
    EXPECT_EQ(cages.OpenedLocks(), 0);
    EXPECT_EQ(cages.ActiveCageIndex(), 1) << "Artemis's cage is next";
    ASSERT_TRUE(
        run.game.RunUntil([&] { return run.ui.IsActive("HeroTavernTutorial/FakeButton"); }, 300))
        << run.game.Summary();
    EXPECT_NE(run.ui.ReadText("HeroTavernTutorial/Window/Message").find("Hercules"), std::string::npos);
    // The menu refreshed when the popup closed: the next cage lies ahead, so no button.
    EXPECT_FALSE(run.ui.IsActive("UIMenuScreen/HeroCageButton"));
}

}  // namespace
