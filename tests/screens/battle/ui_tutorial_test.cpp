// The battle screen's shooting lesson built from a small screen template (the touch panel and
// the overlay) beside a bare player side and an ability panel made in code: what each stage does
// on the player's turns, how an ability lesson holds the drag back until its button is used, and
// that nothing of it outlives it.
#include "screens/battle/ui_tutorial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "battle/sides/player_controller.h"
#include "battle/units/abilities/army_ability.h"
#include "battle/units/abilities/meteor_ability.h"
#include "battle/units/abilities/units_ability.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "persistence/game_configs/abilities_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/battle/ui_abilities.h"
#include "tests/screens/battle/hud_test_world.h"

namespace {

using Kind = Thornvale::Bowfolk::AbilityType;
using Stage = Bowfolk::ShootTutorialStage;
using State = Bowfolk::UIAbility::State;

constexpr Kind kKinds[] = {Kind::Bomb, Kind::DoublingArrows, Kind::Army, Kind::Pig, Kind::Meteor};

// The battle screen's two parts the lesson touches: its input panel and the overlay, inactive
// until the screen starts it.
const std::string kScreen = R"({"name": "Screen", "components": [)" + HudTest::Rect(0, 0, 0, 0, 1080, 1920) +
                            R"(], "children": [
  {"name": "InputPanel"},
  {"name": "Tutorial", "active": false, "components": [{"type": "UITutorial", "fields": {
     "aimTutorial": "Tutorial/AimHint", "abilityTutorial": "Tutorial/Hand", "touchPanel": "InputPanel",
     "abilityTutorialOffset": {"x": 10, "y": -20}}}],
   "children": [{"name": "AimHint", "active": false},
                {"name": "Hand", "active": false, "components": [)" +
                            HudTest::Rect(0.5f, 0.5f, 0, 0, 140, 140) + "]}]}]}";

struct LessonWorld : HudTest::HudWorld {
    LessonWorld() {
        collection->Abilities = {
            std::make_shared<Bowfolk::BombsAbility>(), std::make_shared<Bowfolk::DoublingArrowsAbility>(),
            std::make_shared<Bowfolk::ArmyAbility>(), std::make_shared<Bowfolk::PigAbility>(),
            std::make_shared<Bowfolk::MeteorAbility>()};
        Engine::GameObject* root = world.CreateGameObject("Abilities", &canvas->transform());
        for (Kind kind : kKinds) {
            Engine::GameObject* child = world.CreateGameObject("Button", &root->transform());
            child->AddComponent<Engine::Button>();
            child->AddComponent<Bowfolk::UIAbility>()->SetType(kind);
        }
        panel = root->AddComponent<Bowfolk::UIAbilities>();
        panel->Use(economy, config, collection, nullptr, 8);
        player = world.CreateGameObject("Player")->AddComponent<Bowfolk::PlayerController>();
        screen = Build(kScreen);
        overlay = screen ? screen->transform().Find("Tutorial") : nullptr;
        lesson = overlay ? overlay->gameObject().GetComponent<Bowfolk::UITutorial>() : nullptr;
    }
    // As the battle screen starts it: the overlay switched on, then begun.
    void Begin(Stage stage) {
        overlay->gameObject().SetActive(true);
        lesson->Use(player, nullptr, economy, panel);
        lesson->Begin(stage);
    }
    bool HintShown() const { return lesson->aimTutorial()->activeSelf(); }
    bool TouchPanelOn() const { return lesson->touchPanel()->activeSelf(); }
    std::vector<State> States() const {
        std::vector<State> states;
        for (Kind kind : kKinds) states.push_back(panel->GetAbilityBy(kind)->state());
        return states;
    }
    Engine::GameObject* Hand() const { return lesson->abilityTutorial(); }
    float HandScale() const { return Hand()->transform().localScale().x; }
    // The panel's report of a use, as a tap from the stock or a claim from the popup gives it.
    void UseAbility(Kind kind) {
        for (const auto& ability : collection->Abilities)
            if (panel->GetAbilityBy(ability.get()) == panel->GetAbilityBy(kind))
                panel->OnAbilityUse().Invoke(*ability);
    }

    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    std::shared_ptr<Thornvale::Bowfolk::AbilitiesConfig> config =
        std::make_shared<Thornvale::Bowfolk::AbilitiesConfig>();
    std::shared_ptr<Bowfolk::PlayerAbilityCollection> collection =
        std::make_shared<Bowfolk::PlayerAbilityCollection>();
    Bowfolk::UIAbilities* panel = nullptr;
    Bowfolk::PlayerController* player = nullptr;
    Engine::GameObject* screen = nullptr;
    Engine::Transform* overlay = nullptr;
    Bowfolk::UITutorial* lesson = nullptr;
};

// The aiming lessons by turn: the plain one shows its hint on the first turn only, the one with
// the guide path on every turn; starting to aim hides it; Off shows nothing.
TEST(UITutorial, TheAimHintFollowsTheTurnsAndTheAimByStage) {
    enum Event { Turn, Aim };
    const struct {
        Stage stage;
        std::vector<Event> events;
        std::vector<bool> hint;  // after each event
    } cases[] = {
        {Stage::Aim, {Turn, Aim, Turn, Turn}, {true, false, false, false}},
        {Stage::Aim, {Aim, Turn}, {false, true}},
        {Stage::AimWithTrajectory, {Turn, Aim, Turn, Aim}, {true, false, true, false}},
        {Stage::Off, {Turn, Aim, Turn}, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        LessonWorld w;
        ASSERT_NE(w.lesson, nullptr);
        w.Begin(c.stage);
        EXPECT_FALSE(w.HintShown());
        for (size_t i = 0; i < c.events.size(); ++i) {
            SCOPED_TRACE(i);
            if (c.events[i] == Turn)
                w.player->OnTurn.Invoke();
            else
                w.player->OnStartAim.Invoke();
            w.world.Step(1);
            EXPECT_EQ(w.HintShown(), c.hint[i]);
            EXPECT_TRUE(w.TouchPanelOn()) << "an aiming lesson never holds the drag back";
            EXPECT_FALSE(w.Hand()->activeSelf());
        }
    }
}

// An ability lesson: the stock gets one use only when it is empty; at the turn the drag is held
// back, only the lesson's button takes taps and the hand pops up over it, then breathes with the
// game time; the use ends it (the hand shrinks, the drag and the other buttons come back, the
// bomb and doubled-arrow lessons show the aim hint); later turns only hide the hint.
TEST(UITutorial, AnAbilityLessonHoldsTheDragUntilItsButtonIsUsedOnce) {
    const struct {
        Stage stage;
        Kind kind;
        int stock, granted;
        bool hintAfterUse;
        std::vector<State> during;
    } cases[] = {
        {Stage::BombAbility,
         Kind::Bomb,
         0,
         1,
         true,
         {State::Ready, State::Greyed, State::Greyed, State::Greyed, State::Greyed}},
        {Stage::BombAbility,
         Kind::Bomb,
         4,
         4,
         true,
         {State::Ready, State::Greyed, State::Greyed, State::Greyed, State::Greyed}},
        {Stage::DoubleArrowAbility,
         Kind::DoublingArrows,
         0,
         1,
         true,
         {State::Greyed, State::Ready, State::Greyed, State::Greyed, State::Greyed}},
        {Stage::ArmyAbility,
         Kind::Army,
         0,
         1,
         false,
         {State::Greyed, State::Greyed, State::Ready, State::Greyed, State::Greyed}},
        {Stage::ArmyAbility,
         Kind::Army,
         2,
         2,
         false,
         {State::Greyed, State::Greyed, State::Ready, State::Greyed, State::Greyed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage) * 10 + c.stock);
        LessonWorld w;
        ASSERT_NE(w.lesson, nullptr);
        // Every other kind in stock, so "the only one that takes taps" is the lesson's doing.
        for (Kind kind : kKinds) w.economy->SetAbilityCount(kind, kind == c.kind ? c.stock : 1);
        w.panel->UpdateAbilities(false);
        w.Begin(c.stage);
        EXPECT_EQ(w.economy->AbilityCount(c.kind), c.granted);

        w.player->OnTurn.Invoke();
        EXPECT_TRUE(w.TouchPanelOn()) << "the lesson waits a frame for the turn's own refresh";
        w.world.Step(1);
        EXPECT_FALSE(w.TouchPanelOn());
        EXPECT_EQ(w.States(), c.during);
        ASSERT_TRUE(w.Hand()->activeSelf());
        EXPECT_EQ(w.Hand()->transform().parent(), &w.panel->GetAbilityBy(c.kind)->transform());
        auto* hand = dynamic_cast<Engine::RectTransform*>(&w.Hand()->transform());
        ASSERT_NE(hand, nullptr);
        EXPECT_FLOAT_EQ(hand->anchoredPosition().x, 10.0f);
        EXPECT_FLOAT_EQ(hand->anchoredPosition().y, -20.0f);
        // A refresh of the panel while the lesson waits (a peek's return) wakes no other button.
        w.panel->UpdateAbilities(false);
        EXPECT_EQ(w.States(), c.during);

        w.Run(1.0f);
        for (int frame = 0; frame < 3; ++frame) {
            const float t = w.world.time().time();
            EXPECT_NEAR(w.HandScale(), 1.0f + 0.1f * std::sin(std::numbers::pi_v<float> * t), 1e-4f);
            w.world.Step(7);
        }
        EXPECT_FALSE(w.lesson->AbilityTutorialPassed());
        EXPECT_FALSE(w.TouchPanelOn());

        w.UseAbility(c.kind);
        w.world.Step(1);
        EXPECT_TRUE(w.lesson->AbilityTutorialPassed());
        EXPECT_TRUE(w.TouchPanelOn());
        EXPECT_EQ(w.HintShown(), c.hintAfterUse);
        // Refreshed: the meteor, in stock and needing no free archer, takes taps again.
        EXPECT_EQ(w.panel->GetAbilityBy(Kind::Meteor)->state(), State::Ready);
        w.Run(0.4f);
        EXPECT_FLOAT_EQ(w.HandScale(), 0.0f);

        w.player->OnTurn.Invoke();
        w.world.Step(2);
        EXPECT_FALSE(w.HintShown());
        EXPECT_TRUE(w.TouchPanelOn());
        EXPECT_FALSE(w.lesson->RoutineRunning());
        EXPECT_EQ(w.economy->AbilityCount(c.kind), c.granted) << "the lesson spends nothing itself";
    }
}

// A battle restarted or left in the middle of a lesson: the overlay switched off, or the screen
// destroyed, leaves no handler on the player's side or the panel and no routine running, and a
// switched-off lesson gives the drag back.
TEST(UITutorial, ALessonCutShortLeavesNoHandlerOrRoutineBehind) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        LessonWorld w;
        ASSERT_NE(w.lesson, nullptr);
        const size_t turnHandlers = w.player->OnTurn.handlerCount();
        const size_t aimHandlers = w.player->OnStartAim.handlerCount();
        const size_t useHandlers = w.panel->OnAbilityUse().handlerCount();
        const size_t refreshHandlers = w.panel->OnAbilityUpdated().handlerCount();
        w.Begin(Stage::BombAbility);
        w.player->OnTurn.Invoke();
        w.world.Step(2);
        ASSERT_TRUE(w.lesson->RoutineRunning());
        EXPECT_GT(w.player->OnTurn.handlerCount(), turnHandlers);
        EXPECT_GT(w.panel->OnAbilityUse().handlerCount(), useHandlers);
        Engine::GameObject* touchPanel = w.lesson->touchPanel();
        ASSERT_FALSE(touchPanel->activeSelf());

        if (destroy) {
            Engine::Destroy(w.screen);
        } else {
            w.overlay->gameObject().SetActive(false);
            EXPECT_FALSE(w.lesson->RoutineRunning());
            EXPECT_TRUE(touchPanel->activeSelf());
        }
        w.world.Step(1);
        EXPECT_EQ(w.player->OnTurn.handlerCount(), turnHandlers);
        EXPECT_EQ(w.player->OnStartAim.handlerCount(), aimHandlers);
        EXPECT_EQ(w.panel->OnAbilityUse().handlerCount(), useHandlers);
        EXPECT_EQ(w.panel->OnAbilityUpdated().handlerCount(), refreshHandlers);
        // What would have driven the lesson now reaches nothing.
        w.player->OnTurn.Invoke();
        w.UseAbility(Kind::Bomb);
        w.world.Step(60);
    }
}

}  // namespace
