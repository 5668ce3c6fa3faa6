// The booster chest on a small battlefield: what opens it, what its opening reports, and the
// charge it owes, paid once whether its reward picture arrives, is stopped or is dropped.
#include "battle/units/chest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/abilities/army_ability.h"
#include "battle/units/abilities/units_ability.h"
#include "battle/units/i_ability_reward_panel.h"
#include "battle/units/player_ability.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/signal_bus.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "framework/game/battle_signals.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

// The battle screen's ability button and panel as the chest sees them (the real ones belong to a
// screen layer above this one): the button counts its fades, the panel shows the save's bombs.
class FakeRewardButton final : public Engine::Component, public Bowfolk::IAbilityRewardButton {
    BOWFOLK_COMPONENT(FakeRewardButton)

public:
    void ShowButton(bool) override { ++shown; }
    void HideWithAnimation() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

class FakeRewardPanel final : public Engine::Component, public Bowfolk::IAbilityRewardPanel {
    BOWFOLK_COMPONENT(FakeRewardPanel)

public:
    Bowfolk::IAbilityRewardButton* RewardButtonFor(const Bowfolk::PlayerAbility* ability) const override {
        return ability && ability->Type() == Thornvale::Bowfolk::AbilityType::Bomb ? button : nullptr;
    }
    float flyInChestTime() const override { return 0.8f; }
    void UpdateAbilities(bool) override { shownCount = economy ? economy->BombCount() : 0; }
    void DisableAbilities() override {}
    FakeRewardButton* button = nullptr;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy;
    int shownCount = 0;
};

using Kind = Thornvale::Bowfolk::AbilityType;

// A chest of 30 health on the unit layer, a reward picture, and the saves and bus it reports to.
struct ChestField : UnitTestSupport::Battlefield {
    ChestField() {
        dir.Write("Chests/Test.json", R"({"name": "TestChest", "layer": 6, "components": [
            {"type": "BoxCollider", "fields": {"size": {"x": 1, "y": 1, "z": 1}}},
            {"type": "Chest", "fields": {"height": 3, "health": 30}}]})");
        dir.Write("Rewards/Test.json", R"({"name": "Reward", "components": [{"type": "RectTransform"}]})");
        dir.Write("Abilities/TestBomb.json", R"({"$type": "BombsAbility", "abilityName": "Bombs",
            "type": "Bomb", "rewardImage": "Rewards/Test"})");
        bomb = Bowfolk::PlayerAbilityCollection::LoadAbility(world, "Abilities/TestBomb");
        bus->DeclareSignal<Bowfolk::Signals::BoosterChestCollected>();
        collected = bus->Subscribe<Bowfolk::Signals::BoosterChestCollected>(
            [this](const Bowfolk::Signals::BoosterChestCollected& s) {
                signals.push_back(static_cast<Kind>(s.AbilityType));
            });
    }

    Bowfolk::Chest* MakeChest(std::shared_ptr<Bowfolk::PlayerAbility> ability) {
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Chests/Test");
        Bowfolk::Chest* chest = root ? root->GetComponent<Bowfolk::Chest>() : nullptr;
        if (!chest) return nullptr;
        chest->Use(nullptr, economy, stages, bus, nullptr);
        chest->Setup(std::move(ability));
        world.Frame();  // the chest starts
        return chest;
    }

    // A battle screen with the ability panel and the bomb's button out at (500, 100).
    Engine::GameObject* MakeScreen() {
        Engine::GameObject* screen = world.CreateGameObject("BattleScreen");
        Engine::GameObject* panelObject = world.CreateGameObject("Abilities", &screen->transform());
        Engine::GameObject* buttonObject = world.CreateGameObject("BombButton", &panelObject->transform());
        buttonObject->transform().SetPosition({500, 100, 0});
        panel = panelObject->AddComponent<FakeRewardPanel>();
        panel->button = buttonObject->AddComponent<FakeRewardButton>();
        panel->economy = economy;
        panel->UpdateAbilities(false);
        return screen;
    }

    std::shared_ptr<Bowfolk::PlayerAbility> bomb;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages =
        std::make_shared<Thornvale::Bowfolk::Save::GameStagesSave>();
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::vector<Kind> signals;
    Engine::Connection collected;
    FakeRewardPanel* panel = nullptr;
};

Bowfolk::DamageInfo Hit(float damage, int team) {
    Bowfolk::DamageInfo hit;
    hit.damage = damage;
    hit.team = team;
    return hit;
}

// Only the player's hits count; the hit that takes the health to 0 or below opens the chest once,
// with one zero record, and hits after it change nothing.
TEST(Chest, OnlyThePlayersHitsOpenItAndItOpensOnceWithOneZeroRecord) {
    const struct {
        const char* name;
        std::vector<std::pair<float, int>> hits;
        bool opened;
        float health;
    } cases[] = {
        {"the enemy's hits", {{20, 1}, {15, 1}}, false, 30},
        {"20 then 15", {{20, 0}, {15, 0}}, true, -5},
        {"one short", {{20, 0}, {9.5f, 0}}, false, 0.5f},
        {"exactly 30", {{30, 0}}, true, 0},
        {"more in the same frame", {{20, 0}, {15, 0}, {50, 0}, {5, 1}}, true, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChestField f;
        Bowfolk::Chest* chest = f.MakeChest(f.bomb);
        ASSERT_NE(chest, nullptr);
        ASSERT_EQ(chest->Health(), 30.0f);
        int records = 0;
        float recorded = -1;
        Engine::Connection reserved =
            chest->OnDamageReserved().Subscribe([&](const Bowfolk::DamageReserved& r) {
                ++records;
                recorded = r.damage;
            });
        int opened = 0;
        Engine::Connection open = chest->OnDestroyChest.Subscribe([&] { ++opened; });
        for (const auto& [damage, team] : c.hits) chest->Damage(Hit(damage, team));
        EXPECT_EQ(chest->destroyed(), c.opened);
        EXPECT_FLOAT_EQ(chest->Health(), c.health);
        EXPECT_EQ(opened, c.opened ? 1 : 0);
        EXPECT_EQ(records, c.opened ? 1 : 0);
        if (c.opened) {
            EXPECT_EQ(recorded, 0.0f);
        }
        EXPECT_EQ(f.signals.size(), c.opened ? 1u : 0u);
        const Engine::Ref<Bowfolk::Chest> ref(chest);
        f.world.Frame();
        EXPECT_EQ(ref.Get() == nullptr, c.opened) << "an opened chest is gone by the next frame";
    }
}

// Without the battle screen the charge and the stage mark come at once; a chest without a kind
// to give reports None and gives nothing.
TEST(Chest, WithoutTheBattleScreenTheChargeComesAtOnceAndNoneGivesNothing) {
    const struct {
        Kind kind;
        int bombs;
        int army;
    } cases[] = {{Kind::Bomb, 4, 1}, {Kind::Army, 3, 2}, {Kind::None, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ChestField f;
        f.economy->SetBombCount(3);
        f.economy->SetArmyAbilityCount(1);
        std::shared_ptr<Bowfolk::PlayerAbility> ability;
        if (c.kind == Kind::Army)
            ability = std::make_shared<Bowfolk::ArmyAbility>();
        else if (c.kind == Kind::Bomb)
            ability = f.bomb;
        else
            ability = std::make_shared<Bowfolk::PlayerAbility>("Nothing", Kind::None);
        Bowfolk::Chest* chest = f.MakeChest(ability);
        ASSERT_NE(chest, nullptr);
        chest->Damage(Hit(30, 0));
        EXPECT_EQ(f.signals, std::vector<Kind>{c.kind});
        EXPECT_EQ(f.economy->BombCount(), c.bombs);
        EXPECT_EQ(f.economy->ArmyAbilityCount(), c.army);
        EXPECT_TRUE(f.stages->ChestDestroyed());
    }
}

// With the battle screen up the reward picture flies to the bomb's button for a second; the
// charge and the stage mark wait for it and are paid exactly once whether it lands, its flight
// is killed, its picture goes with a closing screen, or the world drops it mid-flight.
TEST(Chest, TheFlyingRewardPaysOnceWhetherItLandsIsKilledOrIsDropped) {
    enum class End { Lands, Killed, PictureGone, WorldGone };
    for (End end : {End::Lands, End::Killed, End::PictureGone, End::WorldGone}) {
        SCOPED_TRACE(static_cast<int>(end));
        std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy;
        std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages;
        {
            auto f = std::make_unique<ChestField>();
            economy = f->economy;
            stages = f->stages;
            economy->SetBombCount(3);
            Bowfolk::Chest* chest = f->MakeChest(f->bomb);
            ASSERT_NE(chest, nullptr);
            Engine::GameObject* screen = f->MakeScreen();
            chest->UseBattleScreen(screen);
            ASSERT_EQ(f->bomb->RewardImage(), "Rewards/Test");
            chest->Damage(Hit(40, 0));
            const Engine::Tween flight = chest->flight();
            ASSERT_TRUE(flight.IsActive());
            EXPECT_EQ(economy->BombCount(), 3) << "nothing before the picture lands";
            EXPECT_FALSE(stages->ChestDestroyed());
            const double start = f->world.time().timeAsDouble();
            f->world.RunUntil([&] { return f->world.time().timeAsDouble() - start >= 0.5; }, 600);
            EXPECT_EQ(economy->BombCount(), 3);
            Engine::GameObject* picture = screen->transform().childCount() > 1
                                              ? &screen->transform().GetChild(1)->gameObject()
                                              : nullptr;
            ASSERT_NE(picture, nullptr);
            switch (end) {
                case End::Lands:
                    f->world.RunUntil([&] { return !flight.IsActive(); }, 600);
                    EXPECT_NEAR(f->world.time().timeAsDouble() - start, f->panel->flyInChestTime(), 0.05);
                    break;
                case End::Killed: {
                    Engine::Tween copy = flight;
                    copy.Kill();
                    break;
                }
                case End::PictureGone:
                    Engine::Destroy(picture);
                    f->world.Frame();
                    f->world.Frame();
                    break;
                case End::WorldGone:
                    f.reset();
                    break;
            }
            if (f) {
                EXPECT_EQ(economy->BombCount(), 4) << "paid as the flight ends";
                EXPECT_EQ(f->panel->shownCount, 4) << "and the panel shows it";
                for (int i = 0; i < 60; ++i) f->world.Frame();
                EXPECT_FALSE(flight.IsActive());
            }
        }
        EXPECT_EQ(economy->BombCount(), 4);
        EXPECT_TRUE(stages->ChestDestroyed());
    }
}

}  // namespace
