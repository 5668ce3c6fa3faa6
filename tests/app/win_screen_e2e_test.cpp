// The win screen of a returning player's battle, in the booted game: its panel counts up what the
// battle paid, a row for each reward paid and none for a reward of nothing, and its gold counter,
// made on the menu before the battle paid anything, counts up to what the wallet holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/level/level.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "battle/units/damage_info.h"
#include "battle/units/unit.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/di/di_container.h"
#include "engine/ui/ui_driver.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/app/booted_game.h"
#include "tests/app/win_screen_support.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::BootedGame;

int32_t Balance(BootedGame& game, const Thornvale::Wallet::ICurrencyType& currency) {
    auto wallet = game.project().TryResolve<Thornvale::Wallet::IWallet>();
    return wallet ? wallet->GetAmountOf(currency).Value() : -1;
}

// A returning player (level 2) on the menu, which comes first and its counters with it, with its
// arrival popups closed.
class WinScreenEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.Summary();
        ASSERT_TRUE(game.ReachMenu()) << game.Summary();
    }

    BootedGame game{AppTestSupport::BootOptions{
        .seed = 1, .draws = false, .prefs = {{"G_CurrentLevel", 1}, {"G_LevelsPlayed", 1}}}};
    Engine::UiDriver ui{game.world()};
};

TEST_F(WinScreenEndToEnd, ASecondLevelsWinListsWhatTheBattlePaidAndItsGoldCounterHoldsTheWalletsGold) {
    const Thornvale::Wallet::ICurrencyType& gold =
        Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>();
    const Thornvale::Wallet::ICurrencyType& gems =
        Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gem>();
    const int32_t goldBefore = Balance(game, gold), gemsBefore = Balance(game, gems);
    EXPECT_EQ(ui.ReadText("Screens/Gold/Value"), std::to_string(goldBefore)) << "the menu's counter";

    ASSERT_TRUE(ui.Click("UIMenuScreen/PlayButton"));
    ASSERT_TRUE(game.RunUntilPlayersFirstTurn()) << game.Summary();
    ASSERT_NE(game.enemy(), nullptr);
    // Every enemy falls at once; each kill pays its gold.
    for (Bowfolk::Unit* unit : game.enemy()->GetUnits()) {
        Bowfolk::DamageInfo hit;
        hit.damage = 1e6f;
        unit->Damage(hit);
    }
    ASSERT_TRUE(game.RunUntil([&] { return !AppTestSupport::WinScreenWayOn(ui).empty(); }, 600))
        << game.Summary();
    game.RunFor(0.5);

    const int32_t goldPaid = Balance(game, gold) - goldBefore, gemsPaid = Balance(game, gems) - gemsBefore;
    ASSERT_GT(goldPaid, 0) << "the kills paid gold";
    ASSERT_GT(gemsPaid, 0) << "the level pays gems";
    EXPECT_EQ(ui.ReadText(AppTestSupport::kWinCoinsCount), "+" + std::to_string(goldPaid)) << "counted up";
    EXPECT_EQ(ui.ReadText(AppTestSupport::kWinGemsCount), "+" + std::to_string(gemsPaid));
    for (const char* row : {"SlingshotTickets", "HeroKey", "ZeusTokens", "AresTokens", "YmirTokens"})
        EXPECT_FALSE(ui.IsActive(std::string("UIWinScreen/Panel/Rewards/") + row))
            << row << ": no slingshot tickets, god tokens or hero key were paid, so no row for them";
    EXPECT_EQ(ui.ReadText("Screens/Gold/Value"), std::to_string(Balance(game, gold)));
    EXPECT_EQ(ui.ReadText("Screens/Gem/Value"), std::to_string(Balance(game, gems)));
}

TEST_F(WinScreenEndToEnd, ALostBattlesKillGoldReachesTheLoseScreensCounter) {
    const Thornvale::Wallet::ICurrencyType& gold =
        Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>();
    const int32_t goldBefore = Balance(game, gold);

    ASSERT_TRUE(ui.Click("UIMenuScreen/PlayButton"));
    ASSERT_TRUE(game.RunUntilPlayersFirstTurn()) << game.Summary();
    ASSERT_NE(game.enemy(), nullptr);
    ASSERT_NE(game.player(), nullptr);
    // One enemy falls and pays its gold; then the whole castle of the player does.
    Bowfolk::DamageInfo hit;
    hit.damage = 1e6f;
    game.enemy()->GetUnits().front()->Damage(hit);
    for (Bowfolk::Unit* unit : game.player()->GetUnits()) unit->Damage(hit);
    ASSERT_TRUE(game.RunUntil([&] { return ui.IsActive("UILoseScreen"); }, 900)) << game.Summary();
    game.RunFor(1.0);  // the counters' count-up

    ASSERT_GT(Balance(game, gold), goldBefore) << "the kill paid gold";
    EXPECT_EQ(ui.ReadText("Screens/Gold/Value"), std::to_string(Balance(game, gold)));
}

// The roulette's decline takes the continue path: an interstitial after most levels, none after
// the fourth and the fifth, and the fifth leaves the no-ads choice pending for the menu.
struct ContinueCase {
    int levelId;
    bool interstitial;
    bool noAdsChoicePending;
};

class WinScreenContinue : public testing::TestWithParam<ContinueCase> {};

TEST_P(WinScreenContinue, TheDeclineShowsTheInterstitialUnlessTheLevelIsTheFourthOrFifth) {
    const ContinueCase c = GetParam();
    // Interstitials from the first level on, so only the win screen's own rule decides.
    BootedGame game{
        AppTestSupport::BootOptions{.seed = 1,
                                    .draws = false,
                                    .prefs = {{"G_CurrentLevel", c.levelId}, {"G_LevelsPlayed", c.levelId}},
                                    .remoteConfig = R"({"AdsConfig": {"LevelToShowAd": 0}})"}};
    Engine::UiDriver ui{game.world()};
    ASSERT_TRUE(game.started()) << game.Summary();
    ASSERT_TRUE(game.PlayFromMenu()) << game.Summary();
    ASSERT_EQ(game.level()->LevelId(), c.levelId);
    game.level()->EnemyLose();
    ASSERT_TRUE(game.RunUntil([&] { return !AppTestSupport::WinScreenWayOn(ui).empty(); }, 900))
        << game.Summary();
    // Read in the frame of the tap: the next menu's entry popups take the pending choice up.
    ASSERT_TRUE(ui.Click(AppTestSupport::WinScreenWayOn(ui)));
    const std::string ads = Engine::Testing::ReadFile(game.dataDir() / "trace/ads.jsonl");
    EXPECT_EQ(ads.find("\"placement\":\"win_screen_continue\"") != std::string::npos, c.interstitial) << ads;
    auto stages = game.project().TryResolve<Thornvale::Bowfolk::Save::GameStagesSave>();
    ASSERT_NE(stages, nullptr);
    EXPECT_EQ(stages->PendingLevelFiveNoAdsChoice(), c.noAdsChoicePending);
}

INSTANTIATE_TEST_SUITE_P(Levels, WinScreenContinue,
                         testing::Values(ContinueCase{2, true, false}, ContinueCase{3, false, false},
                                         ContinueCase{4, false, true}),
                         [](const testing::TestParamInfo<ContinueCase>& param) {
                             return "levelId" + std::to_string(param.param.levelId);
                         });

}  // namespace
