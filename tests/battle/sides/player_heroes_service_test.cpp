/*
 * Builds, hurts, upgrades and removes heroes around a test castle and checks what the heroes'
 * service counts, announces and saves. The fixture lays out the construction points and then
 * records the service's events as short strings, so that tests can compare their order. Heroes
 * take points by index, while the service's own list follows the order they were built in, and the
 * two can differ after a removal or a new layout. A second hero type carries a kind, which lets
 * the last test find heroes by it and follow their saved records.
 */
#include "battle/sides/player_heroes_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/scene/castle.h"
#include "battle/sides/player_gameplay_data.h"
#include "battle/sides/units_boost_service.h"
#include "battle/units/i_hero_construction.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "tests/battle/scene/castle_test_support.h"
#include "tests/battle/sides/hero_test_support.h"

namespace {

using Bowfolk::PlayerHeroesService;
using HeroTestSupport::TestHero;

// A castle at (10, 1, 4) with a heroes' node; the service laid out over it.
struct HeroField : CastleTestSupport::CastleField {
    explicit HeroField(int points = 2) {
        HeroTestSupport::Install(*this);
        // The module has no zones, since heroes stand on points around the castle. Its place away
        // from the origin shows that the points are measured from the castle.
        castle = Build(
            CastleTestSupport::CastleTemplate(R"({"_isPlayerCastle": true})",
                                              {CastleTestSupport::Module("Keep", {0, 0, 0}, {6, 2, 2}, {})}),
            {10, 1, 4});
        data->DynamicConstructionPointsCount = points;
        parent = world.CreateGameObject("HeroesUnitsParent");
        service.Use(&world, nullptr, data, boosts);
        service.Setup(castle, &parent->transform());
        service.GenerateDynamicBuildingsPoints();
        // Subscribed after the layout, so the log holds just what the tests cause. A null hero
        // would show up as "added none" instead of passing for a build.
        added = service.OnDynamicConstructionAdded.Subscribe(
            [this](Bowfolk::DynamicConstruction* hero) { events.push_back(hero ? "added" : "added none"); });
        state = service.OnHeroesStateChanged.Subscribe([this] { events.push_back("state"); });
        allDead = service.OnAllHeroesDead.Subscribe([this] { events.push_back("all dead"); });
    }
    // A refused build gives null, and the cast passes null through, so callers can test for it.
    TestHero* BuildHero() {
        return dynamic_cast<TestHero*>(service.BuildDynamicConstruction("Units/TestHero", false));
    }
    Bowfolk::Castle* castle = nullptr;
    Engine::GameObject* parent = nullptr;
    std::shared_ptr<Bowfolk::PlayerGameplayData> data = std::make_shared<Bowfolk::PlayerGameplayData>();
    std::shared_ptr<Bowfolk::UnitsBoostService> boosts = std::make_shared<Bowfolk::UnitsBoostService>();
    PlayerHeroesService service;
    std::vector<std::string> events;
    // Declared last and so destroyed first: the callbacks write to events, which must outlive the
    // connections.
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
        // With the castle at x 10, four points land at x 13.5, 6.5, 20.5 and -0.5, all at y 1 and
        // z 4 - 6 = -2.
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
    // No turn was started, yet the new hero has been set up once as in its own side's turn.
    EXPECT_EQ(first->turns, std::vector<bool>{true});
    EXPECT_EQ(first->prepared, 1) << "a shooting hero holds a projectile at once";
    EXPECT_EQ(f.events, (std::vector<std::string>{"added", "state", "added", "state"}));
    EXPECT_EQ(f.service.TotalUnitCount, 2);
    EXPECT_FLOAT_EQ(f.service.MaxHealth, first->MaxHealth() + second->MaxHealth());
    EXPECT_FALSE(f.service.HasPointsForConstruction());

    // Muted for this one refused build. The switch is not tied to the field, so it has to be
    // turned back on.
    Engine::Log::SetConsoleEnabled(false);
    EXPECT_EQ(f.BuildHero(), nullptr);
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(f.service.HeroesCount(), 2);

    // Removing frees the point for the next hero; a free point removes nothing.
    f.service.RemoveHero(0);
    // Comes before the next step, so the point must count as free from the first call on. Taking a
    // second hero off the total would leave 0, not 1.
    f.service.RemoveHero(0);
    f.world.Step(1);
    EXPECT_EQ(f.service.TotalUnitCount, 1);
    TestHero* third = f.BuildHero();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->transform().position(), f.service.DynamicConstructionPoints()[0].Position);
    // The list keeps build order: third stands on point 0 yet comes after second, which stands on
    // point 1.
    EXPECT_EQ(f.service.Heroes(), (std::vector<Bowfolk::DynamicConstruction*>{second, third}));

    // Fewer points keep the heroes of the remaining indices.
    f.data->DynamicConstructionPointsCount = 1;
    f.service.GenerateDynamicBuildingsPoints();
    ASSERT_EQ(f.service.DynamicConstructionPoints().size(), 1u);
    EXPECT_EQ(f.service.DynamicConstructionPoints()[0].Construction.Get(), third);
    // Second has lost its point, as index 1 is gone, but it stays on the list.
    EXPECT_EQ(f.service.HeroesCount(), 2);
}

// Deaths take heroes off the list (the last one raises OnAllHeroesDead); removals never raise it.
TEST(PlayerHeroesService, OnlyTheLastHerosDeathRaisesAllHeroesDead) {
    HeroField f;
    TestHero* first = f.BuildHero();
    f.BuildHero();
    f.service.RemoveHero(1);
    // Drops the events of the builds and the removal, so the last entry below comes from the hits.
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
    // The two points mirror each other around the castle: x is (13.5 + 6.5) / 2 = 10, with y 1 and
    // z -2 shared.
    EXPECT_EQ(f.service.GetCenterOfLivingUnits(), Engine::Vector3(10.0f, 1.0f, -2.0f));
}

// A hero that knows which hero it is and counts its level-ups.
class NamedHero final : public HeroTestSupport::LoggingShooter<Bowfolk::DynamicConstruction>,
                        public Bowfolk::IHeroConstruction {
    BOWFOLK_COMPONENT(NamedHero)

public:
    int32_t ShootOrder() const override { return -5; }
    void Init() override {}
    void SetupForTurn(bool /*isOurTurn*/) override {}
    void Remove() override { Engine::Destroy(&gameObject()); }
    float GetPower() const override { return Health(); }
    const Bowfolk::Settings::HeroArchetype& heroArchetype() const override { return archetype; }
    void Upgrade() override { ++upgrades; }
    // Filled in after the build; heroArchetype returns this very member, so the service sees the
    // new name.
    Bowfolk::Settings::HeroArchetype archetype;
    int upgrades = 0;
};

// Heroes found by kind: one on the castle levels up itself, one owned but off the castle only
// in its saved record; leaving by kind clears the saved equip index, leaving by point does not.
TEST(PlayerHeroesService, HeroesAreFoundByKindToLevelUpOrLeaveTheCastleAndTheirSavedPlace) {
    HeroField f;
    // The template below names this component, so the world has to know it before the first build.
    Engine::ComponentRegistry::Of(f.world).Register<NamedHero>();
    f.dir.Write("Units/NamedHero.json", UnitTestSupport::FigureTemplate("NamedHero", false));
    auto save = std::make_shared<Thornvale::Bowfolk::Save::HeroesSave>();
    f.service.UseHeroesSave(save);
    std::vector<NamedHero*> heroes;
    for (const char* name : {"Knight", "Archer"}) {
        auto record = save->Create(Bowfolk::Settings::HeroArchetype{name}.SaveName());
        record->SetLevel(2);
        // The list's size before the push is the index of the next point: 0 for Knight, 1 for
        // Archer.
        record->SetEquipIndex(static_cast<int32_t>(heroes.size()));
        heroes.push_back(
            dynamic_cast<NamedHero*>(f.service.BuildDynamicConstruction("Units/NamedHero", false)));
        ASSERT_NE(heroes.back(), nullptr);
        heroes.back()->archetype.saveName = name;
    }
    save->Create("mage")->SetLevel(5);
    const Bowfolk::Settings::HeroArchetype knight{"KNIGHT"}, archer{"Archer"}, mage{"Mage"}, nobody{"Nobody"};
    EXPECT_EQ(f.service.IndexOf(knight), 0) << "kinds match by their save key";
    EXPECT_EQ(f.service.IndexOf(archer), 1);
    EXPECT_EQ(f.service.IndexOf(mage), -1);

    f.events.clear();
    f.service.UpgradeHero(knight);
    EXPECT_EQ(heroes[0]->upgrades, 1);
    // Still 2, since this hero's Upgrade only counts its calls. A service that raised the record
    // too would make it 3.
    EXPECT_EQ(save->Of("knight")->Level(), 2) << "the hero raises its own record";
    EXPECT_EQ(f.events, std::vector<std::string>{"state"});
    f.service.UpgradeHero(mage);
    EXPECT_EQ(save->Of("mage")->Level(), 6);
    EXPECT_EQ(f.events, std::vector<std::string>{"state"}) << "an off-castle hero changes no totals";

    // Kept as the base for the counts below: from 2 it goes to 1 with the archer and to 0 with the
    // knight.
    const int total = f.service.TotalUnitCount;
    f.service.RemoveHero(archer);
    EXPECT_EQ(f.service.DynamicConstructionPoints()[1].Construction.Get(), nullptr);
    EXPECT_EQ(save->Of("archer")->EquipIndex(), -1);
    EXPECT_EQ(f.service.TotalUnitCount, total - 1);
    f.service.RemoveHero(nobody);
    EXPECT_EQ(f.service.TotalUnitCount, total - 1) << "a kind on no point removes nothing";
    // An int picks the overload by point, which leaves the equip index alone; the archer, removed
    // by kind, had its index reset to -1.
    f.service.RemoveHero(0);
    EXPECT_EQ(f.service.DynamicConstructionPoints()[0].Construction.Get(), nullptr);
    EXPECT_EQ(save->Of("knight")->EquipIndex(), 0) << "leaving by point keeps the save";
    EXPECT_EQ(f.service.TotalUnitCount, total - 2);
}

}  // namespace
