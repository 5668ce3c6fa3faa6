// The shipped hero data. The four heroes: each figure named by the heroes' settings makes a hero of
// that name with a pivot, a spine, its sounds, a health bar and a heavy load that bursts and breaks
// walls. Every hero item finds its hero, and every hero's balloon is a balloon.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/explosion.h"
#include "battle/units/projectiles/heavy_projectile.h"
#include "battle/units/unit_settings.h"
#include "collection/heroes/hero.h"
#include "collection/heroes/hero_balloon.h"
#include "collection/heroes/hero_items_collection.h"
#include "collection/heroes/hero_unit_registration.h"
#include "collection/heroes/heroes_bindings.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/json_reader.h"
#include "framework/ui/health_bar.h"
#include "persistence/game_configs/heroes_settings.h"
#include "tests/battle/level/level_test_support.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

// The heroes' settings as shipped: save name to figure template.
nlohmann::json ShippedHeroes() {
    // A missing key comes back as null from the parsed object, and the is_array() check in the
    // test turns that into a plain failure.
    std::ifstream in(TestSupport::DataSource() / "Settings/HeroesSettings.json");
    return nlohmann::json::parse(in, nullptr, false)["AllHeroesArchetypes"];
}

// The parameter is an index into the shipped heroes array, so each hero is reported as a case of
// its own. The range is fixed where the suite is instantiated, not read from the data.
class ShippedHero : public testing::TestWithParam<int> {};

// Follows one shipped figure from its settings entry to its first shot. The steps build on each
// other: the template is instantiated, the hero gets its sources, Init() runs, and only then are
// health bar, held load and shot looked at. ASSERT guards each pointer that later lines
// dereference, while EXPECT lets the remaining checks still run.
TEST_P(ShippedHero, MakesAHeroWithItsPivotSoundsHealthBarAndABurstingLoad) {
    const nlohmann::json heroes = ShippedHeroes();
    ASSERT_TRUE(heroes.is_array());
    // Guards the indexing below, so a list with fewer heroes than the suite has indices fails
    // here.
    ASSERT_LT(static_cast<size_t>(GetParam()), heroes.size());
    const std::string name = heroes[GetParam()]["saveName"];
    const std::string figure = heroes[GetParam()]["hero"];
    // The figure's path follows from the save name: a hero saved as "X" has to use "Units/HeroX".
    EXPECT_EQ(figure, "Units/Hero" + name);

    UnitTestSupport::PooledBattlefield field;
    // The component types and the asset root have to be in place before Instantiate(), which looks
    // up the figure's components and files through them.
    Bowfolk::RegisterHeroUnitComponents(Engine::ComponentRegistry::Of(field.world));
    field.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    // Capturing starts before the figure is made, so that complaints logged while its template
    // loads count in the two log checks at the end as well.
    Engine::LogCapture capture;
    Engine::GameObject* root =
        field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(figure, {});
    ASSERT_NE(root, nullptr);
    auto* hero = root->GetComponent<Bowfolk::Hero>();
    ASSERT_NE(hero, nullptr);
    // The archetype named inside the figure template has to lead back to the settings entry that
    // named the figure. A template copied from another hero and left with the old name fails here.
    EXPECT_EQ(hero->heroArchetype().StoredSaveName(), name);
    // Only a pool is handed over. Without a save the hero has no level or purchase to scale by, so
    // the figures checked below are its unscaled ones.
    hero->UseSources(field.pool, nullptr, nullptr, 0);
    hero->Init();
    EXPECT_EQ(hero->Type(), Bowfolk::UnitType::Hero);
    EXPECT_FALSE(hero->killable()) << "a young hero's damage cap applies";
    EXPECT_NE(hero->bucketPivot(), nullptr);
    EXPECT_NE(hero->spineBone(), nullptr);
    EXPECT_NE(hero->animator(), nullptr);
    // The battle screen makes the bar under itself; here the hero's own object stands in for it.
    EXPECT_EQ(hero->currentHealthBar(), nullptr) << "no bar before a screen asks for one";
    // The bar is made on request under the transform given, which is why the same getter is
    // checked for null before this call and for a value after it.
    hero->SetupHealthBar(&root->transform());
    EXPECT_NE(hero->currentHealthBar(), nullptr);
    EXPECT_NE(hero->ragdollController(), nullptr);
    // The unscaled cap: with no purchase on record, no levels since then can raise it.
    EXPECT_EQ(hero->MaxProjectiles(), 25);
    // This is the health in the settings, before the hero's growth per level is applied, and not
    // its MaxHealth().
    const Bowfolk::UnitSettings& s = *hero->Settings();
    EXPECT_FLOAT_EQ(s.health, 100.0f);

    // Preparing comes before shooting, as in play, where the load is held while the player aims.
    Bowfolk::Projectile* held = hero->PrepareProjectile();
    ASSERT_NE(held, nullptr);
    Bowfolk::Projectile* load = hero->Shoot();
    ASSERT_NE(load, nullptr);
    // The load's class is chosen by its template, so the cast proves that the shipped projectile
    // is of the heavy kind and not just some projectile.
    EXPECT_NE(dynamic_cast<Bowfolk::HeavyProjectile*>(load), nullptr);
    auto* explosion = load->gameObject().GetComponent<Bowfolk::Explosion>();
    auto* destruction = load->gameObject().GetComponent<Bowfolk::DestructionExplosion>();
    // A load needs both parts: Explosion hurts units, DestructionExplosion breaks walls. The
    // radius comparison below reads both pointers.
    ASSERT_TRUE(explosion && destruction);
    EXPECT_GT(explosion->Damage(), 0.0f);
    EXPECT_GT(explosion->Radius(), 0.0f);
    EXPECT_GT(destruction->radius(), explosion->Radius()) << "walls break wider than units are hurt";
    EXPECT_TRUE(explosion->explosionSFX());
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(capture.Lines(Engine::LogLevel::Error).empty())
        << capture.Lines(Engine::LogLevel::Error).front();
    EXPECT_TRUE(capture.Lines(Engine::LogLevel::Warning).empty())
        << capture.Lines(Engine::LogLevel::Warning).front();
}

// One index per shipped hero. A hero added to the settings is not covered until its index is added
// here too.
INSTANTIATE_TEST_SUITE_P(AllFour, ShippedHero, testing::Values(0, 1, 2, 3));

// Reads a whole file into a string. A file that cannot be opened gives an empty text instead of an
// error, so callers have to assert on the parse that follows. Relative paths start from the
// directory the tests are run in.
std::string Text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The HeroId of each hero item of the shop, by item id.
struct ShopHeroItem {
    std::string type, id, heroId;
    // The names are the JSON keys, spelled and capitalised as in the item files.
    void Visit(Engine::FieldVisitor& v) {
        v.Field("$type", type);
        v.Field("id", id);
        v.Field("HeroId", heroId);
    }
};

// Checks the shop from both ends: each named item file leads through the collection to the hero it
// claims to recruit, and the collection holds no entries beyond those files. HeroSale makes five
// items for four heroes, so two items have to share a hero.
TEST(HeroContents, EveryHeroShopItemIsListedWithTheHeroItRecruits) {
    Bowfolk::Settings::HeroesSettings heroes;
    ASSERT_TRUE(Engine::ReadJsonText(Text("data/Settings/HeroesSettings.json"), heroes));
    Thornvale::Settings::HeroItemsCollection items;
    ASSERT_TRUE(Engine::ReadJsonText(Text("data/Settings/HeroItemsCollection.json"), items));
    int heroItems = 0;
    for (const char* name : {"HeroMerlin", "HeroOdysseus", "HeroHercules", "HeroArtemis", "HeroSale"}) {
        SCOPED_TRACE(name);
        ShopHeroItem item;
        // Only the hero fields of the item are read here.
        Engine::JsonReaderOptions options;
        options.warnUnknownMembers = false;
        ASSERT_TRUE(
            Engine::ReadJsonText(Text(std::string("data/Shop/Items/") + name + ".json"), item, options));
        ASSERT_EQ(item.type, "HeroItem");
        // The lookup goes from item id to hero id in the collection, then from hero id to
        // archetype in the settings, so a break in either list gives null.
        const Bowfolk::Settings::HeroArchetype* hero = items.GetArchetypeByID(item.id, heroes);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->SaveName(), item.heroId);
        ++heroItems;
    }
    // Each item that failed would have ended the test, so the count is 5 here. An item added to
    // the collection without being named in the list above makes the sizes differ.
    EXPECT_EQ(items.HeroShopItems.size(), static_cast<size_t>(heroItems));
}

// Makes each hero's balloon from its shipped template and checks the references that the balloon
// component needs, then the state it starts in.
TEST(HeroContents, EveryHerosBalloonCarriesItsFigurePuffIconAndBobbingBody) {
    Bowfolk::Settings::HeroesSettings heroes;
    ASSERT_TRUE(Engine::ReadJsonText(Text("data/Settings/HeroesSettings.json"), heroes));
    Engine::World world;
    BattleTestSupport::RegisterTypes(world);
    // Registered on top of the battle types, since a balloon template needs its own component
    // types known before it is instantiated.
    Bowfolk::RegisterHeroesComponents(Engine::ComponentRegistry::Of(world));
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot("data");
    // Also keeps the loop from passing without checking anything if the list were empty.
    ASSERT_EQ(heroes.AllHeroesArchetypes().size(), 4u);
    for (const Bowfolk::Settings::HeroArchetype& hero : heroes.AllHeroesArchetypes()) {
        SCOPED_TRACE(hero.balloon);
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(hero.balloon);
        ASSERT_NE(root, nullptr);
        const Bowfolk::HeroBalloon* balloon = root->GetComponent<Bowfolk::HeroBalloon>();
        ASSERT_NE(balloon, nullptr);
        ASSERT_NE(balloon->body(), nullptr);
        ASSERT_NE(balloon->troll(), nullptr);
        ASSERT_NE(balloon->poof(), nullptr);
        EXPECT_NE(balloon->adIcon(), nullptr);
        // At the start the figure shows and the puff is hidden.
        EXPECT_TRUE(balloon->troll()->activeSelf());
        EXPECT_FALSE(balloon->poof()->activeSelf());
        // Two different inputs have to give different offsets. A balloon whose bobbing is set to
        // nothing would return the same value for both.
        EXPECT_NE(balloon->BobOffset(3.0f), balloon->BobOffset(7.0f));
    }
}

}  // namespace
