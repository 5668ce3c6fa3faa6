// The battle screen's ability panel built in code: one button per kind under the panel, with
// the save's charges and the unlock levels, outside a battle.
#include "screens/battle/ui_abilities.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/abilities/army_ability.h"
#include "battle/units/abilities/meteor_ability.h"
#include "battle/units/abilities/units_ability.h"
#include "battle/units/ability_observer.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "persistence/game_configs/abilities_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Kind = Thornvale::Bowfolk::AbilityType;
using State = Bowfolk::UIAbility::State;

constexpr Kind kKinds[] = {Kind::Bomb, Kind::DoublingArrows, Kind::Army, Kind::Pig, Kind::Meteor};

struct PanelWorld : UnitTestSupport::Battlefield {
    PanelWorld() {
        collection->Abilities = {
            std::make_shared<Bowfolk::BombsAbility>(), std::make_shared<Bowfolk::DoublingArrowsAbility>(),
            std::make_shared<Bowfolk::ArmyAbility>(), std::make_shared<Bowfolk::PigAbility>(),
            std::make_shared<Bowfolk::MeteorAbility>()};
        for (Kind kind : kKinds) SetCharges(kind, 1);
        Engine::GameObject* root = world.CreateGameObject("Abilities");
        for (Kind kind : kKinds) {
            Engine::GameObject* child = world.CreateGameObject("Button", &root->transform());
            child->AddComponent<Engine::Button>();
            child->AddComponent<Bowfolk::UIAbility>()->SetType(kind);
        }
        panel = root->AddComponent<Bowfolk::UIAbilities>();
    }
    void SetCharges(Kind kind, int count) {
        switch (kind) {
            case Kind::Bomb:
                return economy->SetBombCount(count);
            case Kind::DoublingArrows:
                return economy->SetDoublingArrowsCount(count);
            case Kind::Army:
                return economy->SetArmyAbilityCount(count);
            case Kind::Pig:
                return economy->SetPigCount(count);
            case Kind::Meteor:
                return economy->SetMeteorCount(count);
            case Kind::None:
                return;
        }
    }
    std::vector<State> States() const {
        std::vector<State> states;
        for (Kind kind : kKinds) states.push_back(panel->GetAbilityBy(kind)->state());
        return states;
    }

    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    std::shared_ptr<Thornvale::Bowfolk::AbilitiesConfig> config =
        std::make_shared<Thornvale::Bowfolk::AbilitiesConfig>();
    std::shared_ptr<Bowfolk::PlayerAbilityCollection> collection =
        std::make_shared<Bowfolk::PlayerAbilityCollection>();
    Bowfolk::UIAbilities* panel = nullptr;
};

// Each button unlocks at its level id as the config gives it (bomb 1, doubled arrows 2, army 3,
// meteor 4, pig 8), compared with the 0-based level id; below it the button is hidden, but from
// level id LockedAbilityPreviewLevel - 1 on the soonest to unlock shows its lock. Buttons grey
// without charges; the three arrow abilities grey while they would serve no archer (here there is
// no battle, so none); the lock holds every shown button.
TEST(UIAbilities, ButtonsUnlockAtTheirLevelIdAndTheNextOneShowsItsLock) {
    struct Case {
        int levelId;
        std::vector<State> states;
    };
    const State R = State::Ready, G = State::Greyed, L = State::Locked, H = State::Hidden;
    const std::vector<Case> cases = {{0, {H, H, H, H, H}}, {1, {G, H, H, H, H}}, {2, {G, G, H, H, H}},
                                     {3, {G, G, R, H, L}}, {4, {G, G, R, L, R}}, {7, {G, G, R, L, R}},
                                     {8, {G, G, R, G, R}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelId);
        PanelWorld w;
        w.panel->Use(w.economy, w.config, w.collection, nullptr, c.levelId);
        EXPECT_EQ(w.States(), c.states);
    }
    PanelWorld w;
    w.SetCharges(Kind::Army, 0);
    int updates = 0;
    Engine::Connection updated = w.panel->OnAbilityUpdated().Subscribe([&] { ++updates; });
    w.panel->Use(w.economy, w.config, w.collection, nullptr, 7);
    EXPECT_EQ(w.panel->GetAbilityBy(Kind::Army)->state(), State::Greyed);
    EXPECT_EQ(w.panel->GetAbilityBy(Kind::Army)->count(), 0);
    EXPECT_EQ(w.panel->GetAbilityBy(Kind::Bomb)->count(), 1);
    w.panel->DisableAbilities();
    EXPECT_EQ(w.States(), std::vector<State>(5, State::Locked));
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(w.panel->GetAbilityBy(Kind::None), nullptr);
    EXPECT_EQ(w.panel->GetAbilityBy(w.collection->Abilities[3].get()), w.panel->GetAbilityBy(Kind::Pig));
    EXPECT_FLOAT_EQ(w.panel->flyInChestTime(), 0.8f);
}

// The preview goes to the soonest unlock above the level id, ties to the earlier button, and an
// unlock level of the largest int never counts.
TEST(UIAbilities, TheNextLockedAbilityIsTheSoonestAndTiesGoToTheEarlierButton) {
    const int never = std::numeric_limits<int>::max();
    const struct {
        const char* name;
        int bomb, doubling, army, pig, meteor, level;
        Kind next;
    } cases[] = {
        {"below the preview level", 5, 6, 7, 8, 9, 2, Kind::None},
        {"the soonest", 5, 6, 7, 8, 9, 3, Kind::Bomb},
        {"a tie goes to the earlier", 9, 6, 6, 8, 9, 4, Kind::DoublingArrows},
        {"a later one only when strictly sooner", 9, 7, 9, 6, 6, 4, Kind::Pig},
        {"the largest int never counts", never, never, 2, 2, 2, 4, Kind::None},
        {"all unlocked", 1, 2, 3, 4, 4, 4, Kind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelWorld w;
        w.config->BombAbilityLevel = c.bomb;
        w.config->DoubleArrowAbilityLevel = c.doubling;
        w.config->ArmyAbilityLevel = c.army;
        w.config->PigAbilityLevel = c.pig;
        w.config->MeteorAbilityLevel = c.meteor;
        w.panel->Use(w.economy, w.config, w.collection, nullptr, c.level);
        EXPECT_EQ(w.panel->GetNextLockedAbility(c.level), w.panel->GetAbilityBy(c.next));
    }
}

// Without a running battle a ready button's press applies nothing and spends nothing.
TEST(UIAbilities, APressOutsideThePlayersTurnSpendsNothing) {
    PanelWorld w;
    w.panel->Use(w.economy, w.config, w.collection, nullptr, 7);
    ASSERT_EQ(w.panel->GetAbilityBy(Kind::Meteor)->state(), State::Ready);
    int applied = 0;
    Engine::Connection counted = w.collection->Abilities[4]->OnApply().Subscribe([&] { ++applied; });
    EXPECT_FALSE(w.panel->Use(Kind::Meteor));
    EXPECT_EQ(w.economy->MeteorCount(), 1);
    EXPECT_EQ(applied, 0);
}

// ShowButton fades in from 0 to 1 over fadeTime and sets whether the button takes touches;
// HideWithAnimation fades out to 0 and takes none.
TEST(UIAbility, ShowFadesInAndHideFadesOutOverTheFadeTime) {
    PanelWorld w;
    w.panel->Use(w.economy, w.config, w.collection, nullptr, 7);
    Bowfolk::UIAbility* button = w.panel->GetAbilityBy(Kind::Bomb);
    const int frames = static_cast<int>(button->fadeTime() * 60.0f) + 2;
    for (bool touching : {true, false}) {
        SCOPED_TRACE(touching);
        button->ShowButton(touching);
        auto* group = button->gameObject().GetComponent<Engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
        EXPECT_EQ(group->interactable(), touching);
        w.world.Step(frames / 2);
        EXPECT_GT(group->alpha(), 0.5f) << "an ease-out is past half way at half time";
        EXPECT_LT(group->alpha(), 1.0f);
        w.world.Step(frames);
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
        button->HideWithAnimation();
        EXPECT_FALSE(group->interactable());
        w.world.Step(frames / 2);
        EXPECT_GT(group->alpha(), 0.5f) << "an ease-in is short of half way at half time";
        w.world.Step(frames);
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    }
}

// A button faded out (as a booster chest's reward leaves it) comes back whole and touchable at
// once, mid-fade too, and the stopped fade does not take it away again.
TEST(UIAbility, RevealShowsAFadedButtonAtOnceAndStopsItsFade) {
    PanelWorld w;
    w.panel->Use(w.economy, w.config, w.collection, nullptr, 7);
    Bowfolk::UIAbility* button = w.panel->GetAbilityBy(Kind::Bomb);
    const int frames = static_cast<int>(button->fadeTime() * 60.0f) + 2;
    for (int before : {frames / 2, frames}) {
        SCOPED_TRACE(before);
        button->HideWithAnimation();
        auto* group = button->gameObject().GetComponent<Engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        w.world.Step(before);
        EXPECT_LT(group->alpha(), 1.0f);
        button->Reveal();
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
        EXPECT_TRUE(group->interactable());
        EXPECT_TRUE(group->blocksRaycasts());
        w.world.Step(frames);
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    }
}

}  // namespace
