/*
 * Fires the signal that a shop item has recruited a hero and looks at what HeroShopConductor makes
 * of it. The item id leads to an archetype through the items collection and the heroes' settings;
 * the hero is then set on one of the castle's two points, its save record is equipped and the
 * feature service is asked for unlocks. ConductorField wires real services together, with only
 * settings and features replaced by simple holders. The last test checks the lookup from item to
 * hero alone.
 */
#include "collection/heroes/hero_shop_conductor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/scene/castle.h"
#include "battle/sides/player_gameplay_data.h"
#include "battle/sides/player_heroes_service.h"
#include "collection/heroes/hero_items_collection.h"
#include "engine/core/game_object.h"
#include "engine/di/signal_bus.h"
#include "framework/game/progression_signals.h"
#include "meta/contracts/i_feature_unlock_service.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/settings/settings_instance.h"
#include "tests/battle/scene/castle_test_support.h"
#include "tests/battle/sides/hero_test_support.h"

namespace {

// A settings source for any settings type. Callers of S() share one object, so what the field
// writes into it is what the conductor reads.
template <typename T>
struct Held final : Thornvale::Settings::ISettingsInstance<T> {
    std::shared_ptr<T> S() const override { return s; }
    std::shared_ptr<T> s = std::make_shared<T>();
};

// Counts how often unlocks are asked for and answers that none was shown. The callback handed over
// is not run.
struct CountingFeatures final : Bowfolk::IFeatureUnlockService {
    bool HasPendingUnlocks() const override { return false; }
    bool TryShowFeatureUnlocks(Thornvale::UI::UIController*, std::function<void()>) override {
        ++asked;
        return false;
    }
    int asked = 0;
};

// A castle with two hero points, a hero shop item "merlin" and the conductor listening.
struct ConductorField : CastleTestSupport::CastleField {
    // Order matters: the castle and the number of points have to be known before the points are
    // generated, and the services, records and signal are ready before the conductor starts.
    ConductorField() {
        HeroTestSupport::Install(*this);
        castle = Build(
            CastleTestSupport::CastleTemplate(R"({"_isPlayerCastle": true})",
                                              {CastleTestSupport::Module("Keep", {0, 0, 0}, {6, 2, 2}, {})}),
            {0, 0, 0});
        // Read by GenerateDynamicBuildingsPoints() below, so it has to be set first. Two points
        // allow a full castle and one with a point to spare.
        data->DynamicConstructionPointsCount = 2;
        heroes->Use(&world, nullptr, data, nullptr);
        heroes->Setup(castle, nullptr);
        heroes->GenerateDynamicBuildingsPoints();
        Bowfolk::Settings::HeroArchetype merlin("Merlin");
        merlin.hero = "Units/TestHero";
        heroSettings->s->SetAllHeroesArchetypes({merlin});
        // The first text is the item id that the signal carries, the second names the hero it
        // recruits.
        items->s->HeroShopItems = {{"merlin", "Merlin"}};
        // Records are kept under the lower-case form of the name, while the archetype says
        // "Merlin".
        save->Create("merlin");
        // Declared before Initialize(), so that the bus knows the signal by the time the conductor
        // starts to listen.
        signals->DeclareSignal<Bowfolk::Signals::RecruitedNewHero>();
        Bowfolk::HeroShopConductor::Services s;
        s.heroes = heroes;
        s.save = save;
        s.items = items;
        s.heroSettings = heroSettings;
        s.signals = signals;
        s.features = features;
        conductor = std::make_unique<Bowfolk::HeroShopConductor>(std::move(s));
        conductor->Initialize();
    }
    // Runs while the bus and the services are still alive, since members are destroyed only after
    // this body.
    ~ConductorField() { conductor->Dispose(); }
    // Puts a hero on a point and renames it, so the tests can tell it from a recruit made from the
    // same template. The result is dereferenced at once, so the build has to succeed.
    void Stand(const std::string& name) {
        heroes->BuildDynamicConstruction("Units/TestHero", false)->gameObject().SetName(name);
    }
    // The names standing on the points, in point order ("" for a free one).
    std::vector<std::string> Points() const {
        std::vector<std::string> names;
        // A hero marked for destruction still exists until the world cleans up, so it is counted
        // as gone and its point as free.
        for (const Bowfolk::DynamicSlotPoint& point : heroes->DynamicConstructionPoints()) {
            Bowfolk::DynamicConstruction* hero = point.Construction.Get();
            names.push_back(hero && !hero->gameObject().IsDestroyPending() ? hero->gameObject().name() : "");
        }
        return names;
    }

    Bowfolk::Castle* castle = nullptr;
    std::shared_ptr<Bowfolk::PlayerGameplayData> data = std::make_shared<Bowfolk::PlayerGameplayData>();
    std::shared_ptr<Bowfolk::PlayerHeroesService> heroes = std::make_shared<Bowfolk::PlayerHeroesService>();
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> save =
        std::make_shared<Thornvale::Bowfolk::Save::HeroesSave>();
    std::shared_ptr<Held<Thornvale::Settings::HeroItemsCollection>> items =
        std::make_shared<Held<Thornvale::Settings::HeroItemsCollection>>();
    std::shared_ptr<Held<Bowfolk::Settings::HeroesSettings>> heroSettings =
        std::make_shared<Held<Bowfolk::Settings::HeroesSettings>>();
    std::shared_ptr<Engine::SignalBus> signals = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<CountingFeatures> features = std::make_shared<CountingFeatures>();
    std::unique_ptr<Bowfolk::HeroShopConductor> conductor;
};

// With two heroes standing, the recruit takes the place of the one on point 0; with one standing,
// it takes point 1 and leaves the old hero alone.
TEST(HeroShopConductor, ARecruitedHeroReplacesPointZeroWhenTwoStandAndTakesTheFreePointWhenOne) {
    struct Case {
        std::vector<std::string> standing;
        std::vector<std::string> after;
    };
    for (const Case& c :
         std::vector<Case>{{{"Old0", "Old1"}, {"TestHero", "Old1"}}, {{"Old0"}, {"Old0", "TestHero"}}}) {
        SCOPED_TRACE(c.standing.size());
        ConductorField f;
        for (const std::string& name : c.standing) f.Stand(name);
        // The signal carries the shop item's id and not the hero's name.
        f.signals->TryFire(Bowfolk::Signals::RecruitedNewHero{"merlin"});
        // Lets the world finish removing the replaced hero before the points are read.
        f.world.Step(1);
        std::vector<std::string> names = f.Points();
        // The test does not depend on what the recruit's object is called: a name that is not
        // empty and does not start with "Old" counts as the recruit and is written as "TestHero"
        // for the comparison.
        for (std::string& name : names)
            if (name.rfind("Old", 0) != 0 && !name.empty()) name = "TestHero";
        EXPECT_EQ(names, c.after);
        // The index is 0 in both cases, also when the recruit stands on point 1, so it does not
        // give the point's number.
        EXPECT_EQ(f.save->Heroes().at("merlin")->EquipIndex(), 0);
        EXPECT_EQ(f.features->asked, 1);
    }
}

// An id that no shop item has ends the work early: no hero is placed on the free point, and the
// record keeps -1, which means not equipped.
TEST(HeroShopConductor, AnUnknownItemLeavesTheCastleAsItIs) {
    ConductorField f;
    f.Stand("Old0");
    f.signals->TryFire(Bowfolk::Signals::RecruitedNewHero{"nobody"});
    EXPECT_EQ(f.Points(), (std::vector<std::string>{"Old0", ""}));
    EXPECT_EQ(f.save->Heroes().at("merlin")->EquipIndex(), -1);
}

// The hero id is matched without regard to case, so "merlin" finds "Merlin", but the item id has
// to match exactly, so asking for "Merlin" finds nothing. Two items may lead to one hero, as the
// sale item does.
TEST(HeroItemsCollection, ItemsFindTheirHeroesSaleItemsIncluded) {
    Bowfolk::Settings::HeroesSettings heroes;
    heroes.SetAllHeroesArchetypes(
        {Bowfolk::Settings::HeroArchetype("Merlin"), Bowfolk::Settings::HeroArchetype("Hercules")});
    Thornvale::Settings::HeroItemsCollection items;
    // The last entry is a listed item whose hero is not in the settings; looking it up has to give
    // null, just as an id that is not listed does.
    items.HeroShopItems = {
        {"merlin", "merlin"}, {"hercules", "hercules"}, {"hero_sale", "hercules"}, {"ghost", "nobody"}};
    struct Case {
        const char* id;
        const char* hero;
    };
    for (const Case& c :
         std::vector<Case>{{"merlin", "Merlin"}, {"hero_sale", "Hercules"}, {"ghost", ""}, {"Merlin", ""}}) {
        SCOPED_TRACE(c.id);
        const Bowfolk::Settings::HeroArchetype* hero = items.GetArchetypeByID(c.id, heroes);
        // An empty name in the table stands for no hero found.
        EXPECT_EQ(hero ? hero->StoredSaveName() : "", c.hero);
    }
}

}  // namespace
