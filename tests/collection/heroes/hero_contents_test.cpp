// The shipped hero data: every hero item finds its hero, and every hero's balloon is a balloon.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "collection/heroes/hero_balloon.h"
#include "collection/heroes/hero_items_collection.h"
#include "collection/heroes/heroes_bindings.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/json_reader.h"
#include "persistence/game_configs/heroes_settings.h"
#include "tests/battle/level/level_test_support.h"

namespace {

// Loads a file as one string. Failure to open it shows only as an empty result, so the tests
// assert on ReadJsonText() right after.
std::string Text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The HeroId of each hero item of the shop, by item id.
struct ShopHeroItem {
    std::string type, id, heroId;
    // Binds three keys of an item file; the remaining members of the file are passed over.
    void Visit(Engine::FieldVisitor& v) {
        v.Field("$type", type);
        v.Field("id", id);
        v.Field("HeroId", heroId);
    }
};

// Walks from the item file to its id, from the id to an archetype, and compares that archetype's
// save name with the HeroId written in the file. The two sources are kept separately, so this
// catches one being changed without the other.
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
        // An item file has more members than Visit() names, and each would otherwise be reported
        // as unknown.
        options.warnUnknownMembers = false;
        ASSERT_TRUE(
            Engine::ReadJsonText(Text(std::string("data/Shop/Items/") + name + ".json"), item, options));
        // Confirms the kind of item before its hero is looked up, so a wrong file is reported as
        // such.
        ASSERT_EQ(item.type, "HeroItem");
        const Bowfolk::Settings::HeroArchetype* hero = items.GetArchetypeByID(item.id, heroes);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->SaveName(), item.heroId);
        ++heroItems;
    }
    // Closes the other direction: with five files read, a sixth entry in the collection fails
    // here.
    EXPECT_EQ(items.HeroShopItems.size(), static_cast<size_t>(heroItems));
}

// The balloon of each hero is instantiated in one shared world, so the types and the asset root
// are set up once, ahead of the loop.
TEST(HeroContents, EveryHerosBalloonCarriesItsFigurePuffIconAndBobbingBody) {
    Bowfolk::Settings::HeroesSettings heroes;
    ASSERT_TRUE(Engine::ReadJsonText(Text("data/Settings/HeroesSettings.json"), heroes));
    Engine::World world;
    BattleTestSupport::RegisterTypes(world);
    Bowfolk::RegisterHeroesComponents(Engine::ComponentRegistry::Of(world));
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot("data");
    // Fixes the number of heroes, so that a shortened list cannot pass by skipping the loop.
    ASSERT_EQ(heroes.AllHeroesArchetypes().size(), 4u);
    for (const Bowfolk::Settings::HeroArchetype& hero : heroes.AllHeroesArchetypes()) {
        SCOPED_TRACE(hero.balloon);
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(hero.balloon);
        ASSERT_NE(root, nullptr);
        const Bowfolk::HeroBalloon* balloon = root->GetComponent<Bowfolk::HeroBalloon>();
        ASSERT_NE(balloon, nullptr);
        // The body, figure and puff are asserted because a balloon is of no use without them and
        // two are dereferenced below; a missing icon is reported and the checks go on.
        ASSERT_NE(balloon->body(), nullptr);
        ASSERT_NE(balloon->troll(), nullptr);
        ASSERT_NE(balloon->poof(), nullptr);
        EXPECT_NE(balloon->adIcon(), nullptr);
        // The figure has to be visible and the puff switched off in the template itself, as
        // nothing has run on the balloon yet.
        EXPECT_TRUE(balloon->troll()->activeSelf());
        EXPECT_FALSE(balloon->poof()->activeSelf());
        // Samples the bobbing at two inputs; equal offsets would mean a balloon that hangs still.
        EXPECT_NE(balloon->BobOffset(3.0f), balloon->BobOffset(7.0f));
    }
}

}  // namespace
