/*
 * Loads the shipped UI prefab list from the data source and checks it as data: it reads without a
 * warning, holds at least one screen, repeats no name, and each screen and node it names loads and
 * parses as a template. The parse is made against the component registry of the world that
 * RegisterProgram was given, so registration has to come before the first template is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "engine/serialization/json_reader.h"
#include "framework/ui/ui_prefab_collection.h"
#include "game/program_registration.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Thornvale::UI::UIPrefabCollection;

// The game's list names every screen and node template once, and each of them parses with the
// components the program registers (the battle screen carries the battle's input panel).
TEST(UIPrefabCollection, TheShippedListIsDistinctAndEveryTemplateParses) {
    Engine::World world;
    Bowfolk::RegisterProgram(world);
    const Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
    Engine::AssetStore store(TestSupport::DataSource());
    auto document = store.LoadJson("Settings/UIPrefabCollection");
    ASSERT_TRUE(document);
    UIPrefabCollection collection;
    Engine::JsonReader reader(*document);
    collection.Visit(reader);
    EXPECT_EQ(reader.warningCount(), 0);
    EXPECT_FALSE(collection.ScreenPrefabs.empty());
    EXPECT_TRUE(UIPrefabCollection::ScreensHasNoRepetitions(collection.ScreenPrefabs));
    EXPECT_TRUE(UIPrefabCollection::NodesHasNoRepetitions(collection.NodePrefabs));
    // Screens and nodes are parsed with the same template kind, so they share one loop. The
    // repetition checks above look at each list by itself, so a name present in both would pass
    // them and be parsed twice here.
    std::vector<std::string> all = collection.ScreenPrefabs;
    all.insert(all.end(), collection.NodePrefabs.begin(), collection.NodePrefabs.end());
    for (const std::string& name : all) {
        auto templateDocument = store.LoadJson(name);
        // Stops the test when a name does not load, because the parse below dereferences the
        // document. A template that loads but does not parse is recorded, and the loop goes on.
        ASSERT_TRUE(templateDocument) << name;
        std::string error;
        EXPECT_TRUE(Engine::ObjectTemplate::Parse(registry, *templateDocument,
                                                  Engine::ObjectTemplate::Kind::Template, name, error))
            << name << ": " << error;
    }
}

}  // namespace
