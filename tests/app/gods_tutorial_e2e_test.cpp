// The gods statue tutorial through the built game: the shipped replay
// (tests/scripts/gods_tutorial.json) on a copy of tests/fixtures/gods_tutorial/ (the gods fixture on
// the level the gods unlock) follows the finger from the gods tab to the first card, the upgrade
// and the battle tab. The upgrade is paid from the player's own gold and tokens (the top-up adds
// only what the price's own currencies lack, here nothing, and never gems), the raised level and
// the shown tutorial are in the save the next start loads, and the tutorial's step is drawn.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/ui/ui_driver.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/game_saves/gods_save.h"
#include "screens/menu/ui_main_panel.h"
#include "screens/tutorials/statue_gods_tutorial.h"
#include "screens/tutorials/ui_highlighting.h"
#include "tests/app/booted_game.h"
#include "tests/app/fixture_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

TEST(GodsTutorialEndToEnd, TheFingerLeadsToTheFirstUpgradeWhichIsPaidByThePlayerAndCountsTheTutorialShown) {
    Engine::Testing::TempDirectory from;
    AppTestSupport::CheckPurchaseReplay(
        {.fixture = "gods_tutorial",
         .script = "tests/scripts/gods_tutorial.json",
         .picture = "gods_tutorial.png",
         .line = "[I] [GodsShop] 'Zeus' upgraded to level 1",
         .prefsBefore = {{"ZeusTokens", 40}, {"G_PlayerMoney", 5000}, {"G_PlayerGems", -1}},
         // The first price: 10 tokens and 400 gold; no gems appear.
         .prefsAfter = {{"ZeusTokens", 30}, {"G_PlayerMoney", 4600}, {"G_PlayerGems", -1}},
         .loaded = {{"/GodsSave/GodsTutorialShowed", true}, {"/GodsSave/Gods/Zeus/Level", 1}}},
        from.path());
    if (HasFatalFailure() || IsSkipped()) return;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(from.path() / "tutorial_gods.png"));
}

// The tutorial opens over the menu that asked for it: a tab switched before it opens takes that
// menu, and the tutorial's wait, away, so nothing opens over the shop and nothing counts as shown;
// the next opening of the menu on the same level opens it, with the tab and its fake button lifted.
TEST(GodsTutorialEndToEnd, ATabSwitchBeforeTheTutorialOpensPutsItOffUntilTheMenuComesBack) {
    AppTestSupport::BootedGame game(AppTestSupport::BootOptions{
        .prefs = {
            {"G_CurrentLevel", 4}, {"G_LevelsPlayed", 4}, {"G_PlayerMoney", 5000}, {"ZeusTokens", 40}}});
    ASSERT_TRUE(game.started());
    Thornvale::UI::UIController* ui = nullptr;
    const auto menuOpen = [&] {
        const auto controllers = game.world().FindObjectsOfType<Thornvale::UI::UIController>();
        ui = controllers.empty() ? nullptr : controllers.front();
        return ui && ui->HasActiveScreen<Thornvale::UI::UIMenuScreen>();
    };
    ASSERT_TRUE(game.RunUntil(menuOpen, 1200)) << game.Summary();
    auto* panel = dynamic_cast<Bowfolk::UIMainPanel*>(ui->GetNodeByID(Thornvale::UI::UINodeId::MainPanel));
    ASSERT_NE(panel, nullptr);

    panel->SwitchScreen(Bowfolk::UIMainPanel::ScreenType::Shop);
    game.RunFor(3.0);
    const auto save = game.project().Resolve<Thornvale::Bowfolk::Save::GodsSave>();
    EXPECT_EQ(ui->upperScreen(), nullptr) << "no tutorial over the shop";
    EXPECT_FALSE(save->GodsTutorialShowed());

    panel->SwitchScreen(Bowfolk::UIMainPanel::ScreenType::Battle);
    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto* tutorial = dynamic_cast<Bowfolk::StatueGodsTutorial*>(ui->upperScreen());
            return tutorial && tutorial->fakeButton();
        },
        600));
    const auto highlighting = game.project().Resolve<Bowfolk::UIHighlighting>();
    EXPECT_EQ(highlighting->Count(), 2) << "the gods tab and its fake button";
    EXPECT_FALSE(save->GodsTutorialShowed()) << "counted only once the upgrade is tapped";

    // Taken off the gods screen while the finger is on the first card, the tutorial ends with one
    // error and leaves nothing lifted; the menu that comes back opens it again from the gods tab.
    auto* first = dynamic_cast<Bowfolk::StatueGodsTutorial*>(ui->upperScreen());
    Engine::UiDriver driver(game.world());
    ASSERT_TRUE(driver.Click("GodsTutorial/FakeButton"));
    ASSERT_TRUE(game.RunUntil([&] { return first->godsScreen() && first->fakeButton(); }, 600));
    Engine::LogCapture log;
    panel->SwitchScreen(Bowfolk::UIMainPanel::ScreenType::Battle);
    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto* tutorial = dynamic_cast<Bowfolk::StatueGodsTutorial*>(ui->upperScreen());
            return tutorial && tutorial != first && tutorial->fakeButton();
        },
        600));
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{
                  "[GodsTutorial] The control the finger points at is not there; the tutorial ends and comes "
                  "again next time"});
    EXPECT_EQ(highlighting->Count(), 2);
    EXPECT_FALSE(save->GodsTutorialShowed());
}

}  // namespace
