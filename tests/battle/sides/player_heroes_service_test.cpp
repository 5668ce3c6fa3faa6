#include "battle/sides/player_heroes_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/sides/castle.h"
#include "battle/sides/player_gameplay_data.h"
#include "battle/sides/units_boost_service.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "tests/battle/scene/castle_test_support.h"
#include "tests/battle/sides/hero_test_support.h"

namespace {

using Bowfolk::PlayerHeroesService;
using HeroTestSupport::TestHero;

// A castle at (10, 1, 4) with a heroes' node; the service laid out over it.
struct HeroField : CastleTestSupport::CastleField {
    explicit HeroField(int points = 2) {
        HeroTestSupport::Install(*this);
        castle = Build(
            CastleTestSupport::CastleTemplate(R"({"_isPlayerCastle": true})",
                                              {CastleTestSupport::Module("Keep", {0, 0, 0}, {6, 2, 2}, {})}),
            {10, 1, 4});
        data->DynamicConstructionPointsCount = points;
        parent = world.CreateGameObject("HeroesUnitsParent");
        service.Use(&world, nullptr, data, boosts);
        service.Setup(castle, &parent->transform());
        service.GenerateDynamicBuildingsPoints();
        added = service.OnDynamicConstructionAdded.Subscribe(
            [this](Bowfolk::DynamicConstruction* hero) { events.push_back(hero ? "added" : "added none"); });
        state = service.OnHeroesStateChanged.Subscribe([this] { events.push_back("state"); });
        allDead = service.OnAllHeroesDead.Subscribe([this] { events.push_back("all dead"); });
    }
    TestHero* BuildHero() {
        return dynamic_cast<TestHero*>(service.BuildDynamicConstruction("Units/TestHero", false));
    }
    Bowfolk::Castle* castle = nullptr;
    Engine::GameObject* parent = nullptr;
    std::shared_ptr<Bowfolk::PlayerGameplayData> data = std::make_shared<Bowfolk::PlayerGameplayData>();
    std::shared_ptr<Bowfolk::UnitsBoostService> boosts = std::make_shared<Bowfolk::UnitsBoostService>();
    PlayerHeroesService service;
    std::vector<std::string> events;
    Engine::Connection added, state, allDead;
};

// Points alternate right and left of the castle at 3.5 + 7 k, six in front of it along -z.
TEST(PlayerHeroesService, PointsAlternateAroundTheCastleSixInFront) {
    struct Case {
        int count;
        std::vector<float> xs;
    };
    for (const Case& c : std::vector<Case>{{0, {}}, {2, {3.5f, -3.5f}}, {4, {3.5f, -3.5f, 10.5f, -10.5f}}}) {
        SCOPED_TRACE(c.count);
        HeroField f(c.count);
        const auto& points = f.service.DynamicConstructionPoints();
        ASSERT_EQ(points.size(), c.xs.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i].Position, Engine::Vector3(10.0f + c.xs[i], 1.0f, 4.0f - 6.0f)) << i;
    }
}

TEST(PlayerHeroesService, HeroesFillTheFreePointsInOrderAndAFullCastleBuildsNone) {
    HeroField f;
    TestHero* first = f.BuildHero();
    TestHero* second = f.BuildHero();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->transform().position(), f.service.DynamicConstructionPoints()[0].Position);
    EXPECT_EQ(second->transform().position(), f.service.DynamicConstructionPoints()[1].Position);
    EXPECT_EQ(first->transform().parent(), &f.parent->transform());
    EXPECT_NEAR(first->transform().forward().x, 1.0f, 1e-4f) << "facing the enemy along +x";
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(first->turns, std::vector<bool>{true});
    EXPECT_EQ(first->prepared, 1) << "a shooting hero holds a projectile at once";
    EXPECT_EQ(f.events, (std::vector<std::string>{"added", "state", "added", "state"}));
    EXPECT_EQ(f.service.TotalUnitCount, 2);
    EXPECT_FLOAT_EQ(f.service.MaxHealth, first->MaxHealth() + second->MaxHealth());
    EXPECT_FALSE(f.service.HasPointsForConstruction());

    Engine::Log::SetConsoleEnabled(false);
    EXPECT_EQ(f.BuildHero(), nullptr);
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(f.service.HeroesCount(), 2);

    // Removing frees the point for the next hero; a free point removes nothing.
    f.service.RemoveHero(0);
    f.service.RemoveHero(0);
    f.world.Step(1);
    EXPECT_EQ(f.service.TotalUnitCount, 1);
    TestHero* third = f.BuildHero();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->transform().position(), f.service.DynamicConstructionPoints()[0].Position);
    EXPECT_EQ(f.service.Heroes(), (std::vector<Bowfolk::DynamicConstruction*>{second, third}));

    // Fewer points keep the heroes of the remaining indices.
    f.data->DynamicConstructionPointsCount = 1;
    f.service.GenerateDynamicBuildingsPoints();
    ASSERT_EQ(f.service.DynamicConstructionPoints().size(), 1u);
    EXPECT_EQ(f.service.DynamicConstructionPoints()[0].Construction.Get(), third);
    EXPECT_EQ(f.service.HeroesCount(), 2);
}

// Deaths take heroes off the list (the last one raises OnAllHeroesDead); removals never raise it.
TEST(PlayerHeroesService, OnlyTheLastHerosDeathRaisesAllHeroesDead) {
    HeroField f;
    TestHero* first = f.BuildHero();
    f.BuildHero();
    f.service.RemoveHero(1);
    f.events.clear();
    const float health = f.service.CurrentHealth;
    first->Damage(UnitTestSupport::Hit(3.0f));
    EXPECT_FLOAT_EQ(f.service.CurrentHealth, health - 3.0f);
    first->Damage(UnitTestSupport::Hit(1000.0f));
    EXPECT_EQ(f.service.HeroesCount(), 0);
    EXPECT_EQ(f.events.back(), "all dead");
    EXPECT_EQ(f.service.DynamicConstructionPoints()[0].Construction.Get(), first)
        << "a dead hero holds its point until its object goes";
}

TEST(PlayerHeroesService, TheHeroesCentreIsTheirMeanAndZeroWithoutAny) {
    HeroField f;
    EXPECT_EQ(f.service.GetCenterOfLivingUnits(), Engine::Vector3::zero());
    f.BuildHero();
    f.BuildHero();
    EXPECT_EQ(f.service.GetCenterOfLivingUnits(), Engine::Vector3(10.0f, 1.0f, -2.0f));
}

}  // namespace
