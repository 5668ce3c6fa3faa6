// The battle screen in the booted game: which markers and peek controls a level gets, and how
// the peek button, the distance label and the abilities follow aiming and a resumed turn.
#include <gtest/gtest.h>

#include "battle/level/level.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "screens/battle/ui_abilities.h"
#include "screens/battle/ui_distance_panel.h"
#include "screens/battle/ui_game_screen.h"
#include "tests/app/booted_game.h"

namespace {

using AppTestSupport::BootedGame;
using AppTestSupport::BootOptions;

constexpr const char* kNoFreeReward = R"({"FeaturesConfig": {"AdDailyRewardsUnlockAtLevel": 1000}})";

TEST(BattleScreenEndToEnd, TheLevelDecidesThePeekControlsAndMarkersAndAimingHidesThem) {
    const struct {
        const char* name;
        int levelId;
        bool firstWave;
        bool peekLevel;  // at or above PeekSettings.MinLevel (5)
    } cases[] = {
        {"below the peek level", 3, false, false},
        {"the first wave of a two-wave level", 6, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BootedGame game(BootOptions{.seed = 1,
                                    .draws = false,
                                    .prefs = {{"G_CurrentLevel", c.levelId}, {"G_LevelsPlayed", c.levelId}},
                                    .remoteConfig = kNoFreeReward});
        ASSERT_TRUE(game.started()) << game.Summary();
        Engine::UiDriver ui(game.world());
        ASSERT_TRUE(game.PlayFromMenu()) << game.Summary();
        game.RunFor(0.7);
        auto* screen = game.world().FindObjectOfType<Bowfolk::UIGameScreen>();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->firstWaveLevel(), nullptr);
        EXPECT_EQ(screen->firstWaveLevel()->activeSelf(), c.firstWave);
        EXPECT_FALSE(screen->secondWaveLevel()->activeSelf());
        ASSERT_NE(game.level(), nullptr);
        EXPECT_EQ(game.level()->LevelId(), c.levelId);
        EXPECT_FLOAT_EQ(screen->peekDuration(), 1.5f);
        EXPECT_TRUE(screen->playerCanPeek()) << "the player's turn runs";
        // No peek-enemy button below the peek level nor on a first wave.
        EXPECT_FALSE(screen->hasCastleButton());
        EXPECT_FALSE(screen->peekButtonVisible());
        EXPECT_FALSE(screen->peekEnemyButton()->gameObject().activeSelf());
        EXPECT_EQ(screen->distancePanel()->button()->interactable(), c.peekLevel);
        EXPECT_FALSE(screen->Abilities()->disabled());

        // Starting to aim hides the label and locks the abilities; a resumed turn brings them back.
        game.player()->OnStartAim.Invoke();
        EXPECT_TRUE(screen->isAiming());
        EXPECT_TRUE(screen->distancePanel()->hiddenForAiming());
        EXPECT_TRUE(screen->Abilities()->disabled());
        game.player()->OnContinueTurn.Invoke();
        EXPECT_FALSE(screen->isAiming());
        EXPECT_FALSE(screen->distancePanel()->hiddenForAiming());
        EXPECT_FALSE(screen->Abilities()->disabled());
        // Ending the turn hides them again.
        game.player()->OnTurnEnd.Invoke();
        EXPECT_FALSE(screen->playerCanPeek());
        EXPECT_TRUE(screen->distancePanel()->hiddenForAiming());
        EXPECT_TRUE(screen->Abilities()->disabled());
    }
}

// From the peek level on, a castle level shows the peek-enemy button for the turn; a hide right
// after a show, and a show during the hide's fade, never leave it off while it is meant to show.
TEST(BattleScreenEndToEnd, ThePeekButtonFadesWithTheTurnAndAShowDuringAHideWins) {
    BootedGame game(BootOptions{.seed = 1,
                                .draws = false,
                                .prefs = {{"G_CurrentLevel", 5}, {"G_LevelsPlayed", 5}},
                                .remoteConfig = kNoFreeReward});
    ASSERT_TRUE(game.started()) << game.Summary();
    Engine::UiDriver ui(game.world());
    ASSERT_TRUE(game.PlayFromMenu()) << game.Summary();
    game.RunFor(0.7);
    auto* screen = game.world().FindObjectOfType<Bowfolk::UIGameScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(game.enemy()->HasEnemyCastle());
    ASSERT_FALSE(game.enemy()->IsSubLevel());
    EXPECT_TRUE(screen->hasCastleButton());
    EXPECT_TRUE(screen->peekButtonVisible());
    Engine::GameObject& button = screen->peekEnemyButton()->gameObject();
    EXPECT_TRUE(button.activeSelf());
    EXPECT_TRUE(screen->distancePanel()->button()->interactable());

    game.player()->OnStartAim.Invoke();
    EXPECT_FALSE(screen->peekButtonVisible());
    EXPECT_FALSE(screen->peekEnemyButton()->interactable());
    game.RunFor(0.2);
    game.player()->OnContinueTurn.Invoke();
    game.RunFor(1.0);
    EXPECT_TRUE(screen->peekButtonVisible());
    EXPECT_TRUE(button.activeSelf()) << "the show during the fade out wins";
    EXPECT_TRUE(screen->peekEnemyButton()->interactable());

    game.player()->OnStartAim.Invoke();
    game.RunFor(1.0);
    EXPECT_FALSE(button.activeSelf()) << "a finished fade out takes the button away";
}

}  // namespace
