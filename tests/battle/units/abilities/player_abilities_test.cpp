// The player's abilities on a small side: archers on a one-zone castle with their archer and
// shoot services, the aim and the player controller, outside a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/scene/castle.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_shoot_service.h"
#include "battle/sides/power_data.h"
#include "battle/sides/shoot_trajectory.h"
#include "battle/units/abilities/meteor_ability.h"
#include "battle/units/abilities/units_ability.h"
#include "battle/units/archer.h"
#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/unit_data_library.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "tests/battle/scene/castle_test_support.h"
#include "tests/battle/sides/player_side_field.h"

namespace {

using Bowfolk::Unit;

// The player's side with `archers` archers on one zone wide enough for eight.
struct AbilitySide : SideTestSupport::PlayerSideField {
    explicit AbilitySide(int archers) : PlayerSideField(archers, 14.0f, 12.0f) {
        dir.Write(
            "Projectiles/TestBomb.json",
            R"({"name": "TestBomb", "components": [{"type": "Projectile"}], "children": [{"name": "Mesh"}]})");
        context.world = &world;
        context.bowfolk = bowfolk.get();
        context.player = player;
        context.prepareHeroProjectiles = [this] { ++heroRefills; };
    }

    Bowfolk::Projectile* Template(const std::string& name) {
        return world.GetOrCreateSystem<Bowfolk::ProjectileTemplates>().Template(name);
    }

    Bowfolk::AbilityContext context;
    int heroRefills = 0;
};

Bowfolk::Projectile* SpecialArrowOf(Unit* unit) {
    auto* archer = dynamic_cast<Bowfolk::Archer*>(unit);
    return archer ? archer->specialArrow() : nullptr;
}

// Bomb and pig arrows alike: with two active archers and three to serve, both are loaded and the
// heroes refilled; a second use before aiming finds nobody, loads nobody and still raises OnApply;
// after Remove (the player aimed) both can be served again. A frozen archer is never chosen, and
// an archer that died leaves the served list.
TEST(ArrowAbilities, LoadTheActiveArchersOnceUntilRemovedAndNeverAFrozenOne) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Bowfolk::UnitsAbility>()> make;
    };
    const std::vector<Case> cases = {
        {"bombs",
         [] {
             auto bombs = std::make_shared<Bowfolk::BombsAbility>();
             bombs->SetBombArrow("Projectiles/TestBomb");
             return bombs;
         }},
        {"pigs",
         [] {
             auto pigs = std::make_shared<Bowfolk::PigAbility>();
             pigs->SetPigArrow("Projectiles/TestBomb");
             return pigs;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AbilitySide side(3);
        std::vector<Unit*> archers = side.bowfolk->Bowfolk();
        ASSERT_EQ(archers.size(), 3u);
        archers[1]->SetFreezeMoves(1);
        std::shared_ptr<Bowfolk::UnitsAbility> ability = c.make();
        ASSERT_EQ(ability->unitsCount(), 3);
        int applied = 0;
        Engine::Connection counted = ability->OnApply().Subscribe([&] { ++applied; });
        Bowfolk::Projectile* bomb = side.Template("Projectiles/TestBomb");
        ASSERT_NE(bomb, nullptr);

        EXPECT_EQ(ability->GetCountAvailableUnits(side.bowfolk.get()), 2);
        ability->Apply(side.context);
        EXPECT_EQ(applied, 1);
        EXPECT_EQ(SpecialArrowOf(archers[0]), bomb);
        EXPECT_EQ(SpecialArrowOf(archers[1]), nullptr) << "a frozen archer is never chosen";
        EXPECT_EQ(SpecialArrowOf(archers[2]), bomb);
        EXPECT_EQ(ability->AppliedUnits().size(), 2u);
        EXPECT_EQ(ability->GetCountAvailableUnits(side.bowfolk.get()), 0);
        EXPECT_EQ(side.heroRefills, 1);

        ability->Apply(side.context);
        EXPECT_EQ(applied, 2) << "a use that serves nobody still counts";
        EXPECT_EQ(ability->AppliedUnits().size(), 2u);

        // An archer that died leaves the list by itself.
        side.world.DestroyImmediate(&archers[0]->gameObject());
        EXPECT_EQ(ability->AppliedUnits().size(), 1u);

        ability->Remove();
        EXPECT_TRUE(ability->AppliedUnits().empty());
        EXPECT_EQ(ability->GetCountAvailableUnits(side.bowfolk.get()), 1);
        EXPECT_EQ(ability->GetCountAvailableUnits(nullptr), 0);
    }
}

// Doubled arrows twice in a turn reach six different archers, never one twice; a third use serves
// the one left, and every doubled archer's shadow shooter joins the volley's shooters.
TEST(DoublingArrowsAbility, TwiceInATurnDoublesSixDifferentArchersAndTheirShadowsJoinTheVolley) {
    AbilitySide side(7);
    const std::vector<Unit*> archers = side.bowfolk->Bowfolk();
    ASSERT_EQ(archers.size(), 7u);
    Bowfolk::DoublingArrowsAbility doubling;
    auto doubled = [&] {
        return std::count_if(archers.begin(), archers.end(),
                             [](Unit* u) { return static_cast<Bowfolk::Archer*>(u)->ArrowsDoubled(); });
    };

    doubling.Apply(side.context);
    EXPECT_EQ(doubled(), 3);
    doubling.Apply(side.context);
    EXPECT_EQ(doubled(), 6);
    const std::vector<Unit*> served = doubling.AppliedUnits();
    EXPECT_EQ(std::set<Unit*>(served.begin(), served.end()).size(), 6u);
    EXPECT_EQ(doubling.GetCountAvailableUnits(side.bowfolk.get()), 1);

    doubling.Apply(side.context);
    EXPECT_EQ(doubled(), 7);
    EXPECT_EQ(doubling.AppliedUnits().size(), 7u);
    EXPECT_EQ(side.shoot->shooters().size(), 14u) << "seven archers and their seven shadow shooters";
}

// The meteor strike blocks the player's shooting from its start for waitTime + 0.5 s, whether its
// meteors exist or not; the meteors come down as the enemy's (team 1, damage 1000), and when the
// strike ends nothing of it stays subscribed or listed.
TEST(MeteorAbility, BlocksShootingForTheWaitAndHalfASecondThenLetsGoOfItsMeteors) {
    struct Case {
        const char* meteor;
        size_t meteors;
    };
    for (const Case c : {Case{"Projectiles/TestBomb", 3u}, Case{"Projectiles/Missing", 0u}}) {
        SCOPED_TRACE(c.meteor);
        AbilitySide side(2);
        Bowfolk::MeteorAbility strike;
        strike.meteor = c.meteor;
        strike.spawnOffset = {0, 20, 0};
        int stops = 0, continues = 0;
        Engine::Connection stop = side.player->OnStopTurn.Subscribe([&] { ++stops; });
        Engine::Connection go = side.player->OnContinueTurn.Subscribe([&] { ++continues; });

        const double start = side.world.time().timeAsDouble();
        strike.Apply(side.context);
        EXPECT_TRUE(side.shoot->BlockShooting);
        EXPECT_EQ(stops, 1);
        const std::vector<Bowfolk::Projectile*> meteors = strike.Meteors();
        ASSERT_EQ(meteors.size(), c.meteors);
        std::vector<Engine::Ref<Bowfolk::Projectile>> held(meteors.begin(), meteors.end());
        for (Bowfolk::Projectile* m : meteors) {
            EXPECT_EQ(m->Team(), 1);
            EXPECT_FLOAT_EQ(m->Damage(), 1000.0f);
            EXPECT_EQ(m->OnHit().handlerCount(), 1u);
        }

        const double blockEnd = start + strike.waitTime + 0.5;
        double releasedAt = -1.0;
        while (side.world.time().timeAsDouble() < blockEnd + 0.2) {
            side.world.Frame();
            if (releasedAt < 0.0 && !side.shoot->BlockShooting) releasedAt = side.world.time().timeAsDouble();
        }
        EXPECT_NEAR(releasedAt, blockEnd, 0.04);
        EXPECT_EQ(continues, 1);
        EXPECT_FALSE(strike.striking());
        EXPECT_TRUE(strike.Meteors().empty());
        for (const auto& m : held) {
            ASSERT_NE(m.Get(), nullptr);
            EXPECT_EQ(m->OnHit().handlerCount(), 0u);
            EXPECT_LT(m->transform().position().y, 20.0f) << "the meteors fell";
        }
    }
}

}  // namespace
