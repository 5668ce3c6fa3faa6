// The program registers every type the shipped data names.
#include "game/program_registration.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "engine/serialization/json_reader.h"
#include "framework/ui/ui_prefab_collection.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace ProgramRegistrationTest {

using Thornvale::UI::UIPrefabCollection;

// The screens listed once each, framework and game screens alike, and every one of them (and
// every node) made only of registered components.
TEST(ProgramRegistration, TheShippedUIPrefabCollectionIsDistinctAndEveryTemplateParses) {
    Engine::World world;
    Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
    Engine::RegisterEngineComponents(registry);
    Bowfolk::RegisterProgram(world);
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
    std::vector<std::string> all = collection.ScreenPrefabs;
    all.insert(all.end(), collection.NodePrefabs.begin(), collection.NodePrefabs.end());
    // The chest screen's own parts are made from templates too.
    for (const char* part : {"UI/Chests/Regular", "UI/Chests/Big", "UI/Chests/Mega", "UI/LootCards/LootCard"})
        all.emplace_back(part);
    for (const std::string& name : all) {
        auto templateDocument = store.LoadJson(name);
        ASSERT_TRUE(templateDocument) << name;
        std::string error;
        EXPECT_TRUE(Engine::ObjectTemplate::Parse(registry, *templateDocument,
                                                  Engine::ObjectTemplate::Kind::Template, name, error))
            << name << ": " << error;
    }
}

}  // namespace ProgramRegistrationTest
