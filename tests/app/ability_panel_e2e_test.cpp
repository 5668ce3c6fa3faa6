// The battle screen's ability panel in the booted game, pressed through the UI driver: a bomb
// press before the drag gives three archers bombs, the third ability of a turn locks the panel
// so a fourth finds it locked, the lock lifts in the player's next turn, and the army ability's
// group marches in the player's army phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/level/level.h"
#include "battle/sides/player_controller.h"
#include "battle/units/ability_observer.h"
#include "battle/units/archer.h"
#include "battle/units/unit.h"
#include "engine/app/play_script.h"
#include "engine/app/scripted_play.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/ui/ui_driver.h"
#include "game/game_session.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/battle/ui_abilities.h"
#include "tests/app/booted_game.h"

namespace {

using AppTestSupport::BootedGame;
using Kind = Thornvale::Bowfolk::AbilityType;
using State = Bowfolk::UIAbility::State;

constexpr const char* kButtons[] = {"UIGameScreen/Abilities/BombButton",
                                    "UIGameScreen/Abilities/DoublingArrowsButton",
                                    "UIGameScreen/Abilities/ArmyButton", "UIGameScreen/Abilities/PigButton",
                                    "UIGameScreen/Abilities/MeteorButton"};

std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> Economy(BootedGame& game) {
    return game.project().TryResolve<Thornvale::Bowfolk::Save::EconomySave>();
}

Bowfolk::UIAbilities* Panel(BootedGame& game) {
    return game.world().FindObjectOfType<Bowfolk::UIAbilities>();
}

State StateOf(BootedGame& game, Kind kind) {
    Bowfolk::UIAbilities* panel = Panel(game);
    Bowfolk::UIAbility* button = panel ? panel->GetAbilityBy(kind) : nullptr;
    return button ? button->state() : State::Hidden;
}

float MeanX(const std::vector<Bowfolk::Unit*>& units) {
    float sum = 0.0f;
    for (const Bowfolk::Unit* unit : units) sum += unit->transform().position().x;
    return units.empty() ? 0.0f : sum / static_cast<float>(units.size());
}

// The drag of the level-one replays: down and to the left at 45 degrees.
void Shoot(Engine::UiDriver& ui) {
    ui.DragAt({540, 1100}, {251, 811}, 20);
}

TEST(AbilityPanelEndToEnd, TheBombReplayPressesTheBombButtonSoThreeArchersLooseBombs) {
    // The bomb unlocks at level id 1, where tests/fixtures/bomb_ability/ starts the replay.
    BootedGame game(AppTestSupport::BootOptions{
        .seed = 1, .draws = false, .prefs = {{"G_CurrentLevel", 1}, {"G_LevelsPlayed", 1}}});
    ASSERT_TRUE(game.started()) << game.Summary();
    std::string error;
    std::optional<Engine::PlayScript> script = Engine::PlayScript::Load(
        std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/bomb_ability.json", error);
    ASSERT_TRUE(script.has_value()) << error;
    Engine::ScriptedPlay play(game.world(), std::move(*script));
    Engine::Connection watch = game.session().projectCreated().Subscribe(
        [&play](Engine::DiContainer& container) { play.WatchSignals(container.signalBus()); });
    if (Engine::DiContainer* project = game.session().project()) play.WatchSignals(project->signalBus());
    game.RunUntil([&] { return play.ended(); }, 60 * 60);
    ASSERT_TRUE(play.passed()) << play.Summary() << game.Summary();

    ASSERT_NE(Economy(game), nullptr);
    EXPECT_EQ(Economy(game)->BombCount(), 2) << "a fresh save's three bombs less the one pressed";
    ASSERT_NE(game.player(), nullptr);
    const size_t archers = game.player()->GetArcherUnits().size();
    ASSERT_GE(archers, 3u);
    EXPECT_EQ(AppTestSupport::Lines(game.Trace(), "ArrowExplosion").size(), 3u) << game.Summary();
    // Once fired, no archer keeps a bomb for the next volley.
    for (Bowfolk::Unit* unit : game.player()->GetArcherUnits())
        EXPECT_EQ(static_cast<Bowfolk::Archer*>(unit)->specialArrow(), nullptr);
}

TEST(AbilityPanelEndToEnd, TheThirdAbilityLocksThePanelUntilTheNextTurnAndTheArmyGroupMarches) {
    BootedGame game(AppTestSupport::BootOptions{
        .seed = 1,
        .draws = false,
        .prefs = {{"G_CurrentLevel", 3}, {"G_LevelsPlayed", 3}},
        // The meteor unlocks here too, so the turn's limit meets four ready abilities.
        .remoteConfig = R"({"AbilitiesConfig": {"MeteorAbilityLevel": 3}})"});
    ASSERT_TRUE(game.started()) << game.Summary();
    Engine::UiDriver ui(game.world());
    ASSERT_TRUE(game.PlayFromMenu()) << game.Summary();
    game.RunFor(0.5);
    ASSERT_NE(Panel(game), nullptr);
    for (const char* path : kButtons) EXPECT_TRUE(ui.Exists(path)) << path;
    auto economy = Economy(game);
    ASSERT_NE(economy, nullptr);
    // A returning player's stock: one of each but the bombs.
    economy->SetBombCount(3);
    for (auto set : {&Thornvale::Bowfolk::Save::EconomySave::SetDoublingArrowsCount,
                     &Thornvale::Bowfolk::Save::EconomySave::SetArmyAbilityCount,
                     &Thornvale::Bowfolk::Save::EconomySave::SetPigCount,
                     &Thornvale::Bowfolk::Save::EconomySave::SetMeteorCount})
        ((*economy).*set)(1);
    Panel(game)->UpdateAbilities();
    // Level id 3: everything but the pig, which unlocks at level id 8 and shows its lock.
    for (Kind kind : {Kind::Bomb, Kind::DoublingArrows, Kind::Army, Kind::Meteor})
        EXPECT_EQ(StateOf(game, kind), State::Ready) << static_cast<int>(kind);
    EXPECT_EQ(StateOf(game, Kind::Pig), State::Locked);

    const int bombs = economy->BombCount(), doubles = economy->DoublingArrowsCount();
    const int armies = economy->ArmyAbilityCount(), meteors = economy->MeteorCount();
    ASSERT_GE(armies, 1);
    const size_t warriorsBefore = game.player()->GetArmyUnits().size();

    EXPECT_TRUE(ui.Click("UIGameScreen/Abilities/BombButton"));
    // With three archers or fewer the bombs served them all: the button greys until the aim.
    const size_t archers = game.player()->GetArcherUnits().size();
    EXPECT_EQ(StateOf(game, Kind::Bomb), archers <= 3 ? State::Greyed : State::Ready)
        << archers << " archers";
    EXPECT_TRUE(ui.Click("UIGameScreen/Abilities/DoublingArrowsButton"));
    EXPECT_FALSE(Panel(game)->disabled());
    EXPECT_TRUE(ui.Click("UIGameScreen/Abilities/ArmyButton"));
    EXPECT_EQ(economy->BombCount(), bombs - 1);
    EXPECT_EQ(economy->DoublingArrowsCount(), doubles - 1);
    EXPECT_EQ(economy->ArmyAbilityCount(), armies - 1);
    EXPECT_TRUE(Panel(game)->disabled());
    for (Kind kind : {Kind::Bomb, Kind::DoublingArrows, Kind::Army, Kind::Pig, Kind::Meteor})
        EXPECT_EQ(StateOf(game, kind), State::Locked) << static_cast<int>(kind);
    EXPECT_FALSE(ui.IsInteractable("UIGameScreen/Abilities/MeteorButton"));
    ui.Click("UIGameScreen/Abilities/MeteorButton");
    EXPECT_EQ(economy->MeteorCount(), meteors) << "a fourth ability finds the panel locked";
    EXPECT_FALSE(Panel(game)->Use(Kind::Meteor));

    // The added group forms in front of the castle, then marches after the volley.
    ASSERT_TRUE(
        game.RunUntil([&] { return game.player()->GetArmyUnits().size() >= warriorsBefore + 4; }, 600));
    game.RunFor(1.0);
    const float formedAt = MeanX(game.player()->GetArmyUnits());
    Shoot(ui);
    ASSERT_TRUE(game.RunUntil([&] { return game.level()->TurnTeam() == 1; }, 60 * 30)) << game.Summary();
    EXPECT_GT(MeanX(game.player()->GetArmyUnits()), formedAt + 1.0f) << "the group marched toward the enemy";

    ASSERT_TRUE(game.RunUntil([&] { return game.level()->TurnTeam() == 0; }, 60 * 40)) << game.Summary();
    game.RunFor(0.2);
    EXPECT_FALSE(Panel(game)->disabled());
    EXPECT_EQ(StateOf(game, Kind::Meteor), State::Ready);
    EXPECT_EQ(StateOf(game, Kind::Army), State::Greyed) << "no army charge left";
    auto observer = Bowfolk::AbilityObserver::Active(game.world());
    ASSERT_NE(observer, nullptr);
    EXPECT_EQ(observer->countInTurn(), 0);
}

}  // namespace
