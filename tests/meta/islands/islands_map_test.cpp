/*
 * Opens a small islands map from templates written to a temporary folder and checks which land
 * stands at each place, how late or missing lands behave, and how a ship without a route ends its
 * trip. The fixture fills the world and the container once per test. Open then picks the level and
 * the new-land flag, preloads three lands and instantiates the map, which comes last because
 * injection hands it these shared objects.
 */
#include "meta/islands/islands_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/battle_registration.h"
#include "battle/level/level_collection.h"
#include "battle/level/level_service.h"
#include "economy/economy_registration.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "framework/ui/content_loader.h"
#include "meta/islands/island.h"
#include "meta/islands/island_location.h"
#include "meta/islands/islands_traveler.h"
#include "meta/islands/path_controller.h"
#include "meta/meta_registration.h"
#include "persistence/game_configs/islands_collection.h"
#include "persistence/game_configs/levels_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using namespace Bowfolk;
using Bowfolk::Islands::IslandsCollection;

// Six islands and a begin land in a fresh asset folder, and a map scene template with its three
// places, a traveller and a ship launcher, over lands of ten levels each.
struct IslandsMapFixture : testing::Test {
    TestSupport::TempAssetDir assets;
    Engine::World world;
    Engine::DiContainer container;
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    std::shared_ptr<Bowfolk::LevelCollection> collection = std::make_shared<Bowfolk::LevelCollection>();
    std::shared_ptr<Bowfolk::Loader::ContentLoader> contents =
        std::make_shared<Bowfolk::Loader::ContentLoader>(world);
    std::shared_ptr<IslandsCollection> islands = std::make_shared<IslandsCollection>();
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages =
        std::make_shared<Thornvale::Bowfolk::Save::GameStagesSave>();

    // The Island's trajectory field names the child Route, so both names must match. The route has
    // two waypoints, as one of a single point counts as none.
    static std::string IslandTemplate(const std::string& name) {
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "Island", "fields": {"trajectory": "Route"}}],
            "children": [{"name": "Route", "components": [{"type": "PathCreator", "fields": {
                "waypoints": [{"x": 0, "y": 0, "z": 10}, {"x": 0, "y": 0, "z": 60}]}}],
                "children": [{"name": "Dot1"}, {"name": "Dot2"}]}]})";
    }

    IslandsMapFixture() {
        Engine::Log::SetConsoleEnabled(false);
        auto& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterBattleComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterMetaComponents(registry);
        std::string addressables = "{";
        std::vector<std::string> names;
        // Writes Isle0 to Isle5 and lists each in the addressables under its name, with a path
        // that leaves out the file ending. The comma goes before every entry but the first, which
        // keeps the JSON valid.
        for (int i = 0; i < 6; ++i) {
            const std::string name = "Isle" + std::to_string(i);
            names.push_back(name);
            assets.Write("Islands/" + name + ".json", IslandTemplate(name));
            addressables += (i ? ", " : "") + std::string("\"") + name + "\": \"Islands/" + name + "\"";
        }
        assets.Write("Addressables.json", addressables + "}");
        assets.Write("Islands/Begin.json", IslandTemplate("Begin"));
        // Fields point to other objects by name or path, so renaming one here breaks its link. The
        // outer places stand 75 units before and after the current one.
        assets.Write("Test/Map.json", R"({"name": "Map", "children": [
            {"name": "Rig", "children": [{"name": "Camera", "components": [{"type": "Camera"}]}]},
            {"name": "Prev", "transform": {"position": {"x": 0, "y": 0, "z": -75}}, "components": [{"type": "IslandLocation"}]},
            {"name": "Current", "components": [{"type": "IslandLocation"}]},
            {"name": "Next", "transform": {"position": {"x": 0, "y": 0, "z": 75}}, "components": [{"type": "IslandLocation"}]},
            {"name": "Ships", "components": [{"type": "PathController", "fields": {"shipPrefab": "Test/NoShip"}}]},
            {"name": "Traveler", "components": [{"type": "IslandsTraveler", "fields": {"cameraController": "Rig"}}]},
            {"name": "IslandsMap", "components": [{"type": "IslandsMap", "fields": {
                "prevIslandLocation": "Prev", "currentIslandLocation": "Current", "nextIslandLocation": "Next",
                "beginLandPrefab": "Islands/Begin", "camera": "Rig/Camera", "pathController": "Ships"}}]}]})");
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        islands->SetIslands(names);
        // Six packs of ten levels, one per island, so land p begins at level p * 10, as Open
        // assumes.
        collection->LevelPacks.resize(6);
        for (Bowfolk::LevelPack& pack : collection->LevelPacks) {
            auto config = std::make_shared<Bowfolk::Levels::Configs::LevelsConfig1>();
            config->LevelTemplates.resize(10);
            pack.UseConfig(config, config->LevelTemplates);
        }
        levels->Setup(collection);
        container.SetWorld(world);
        // Bound as instances, so the map and the tests share the same objects: a flag set on
        // stages in Open is what the map reads.
        container.Bind<Bowfolk::LevelService>().FromInstance(levels);
        container.Bind<Bowfolk::Loader::ContentLoader>().FromInstance(contents);
        container.Bind<IslandsCollection>().FromInstance(islands);
        container.Bind<Thornvale::Bowfolk::Save::GameStagesSave>().FromInstance(stages);
    }
    ~IslandsMapFixture() override { Engine::Log::SetConsoleEnabled(true); }

    // The level controller's preload of the lands pack - 2 to pack, then the map scene.
    IslandsMap* Open(int pack, bool newLand) {
        // Pack 3 gives level 30, the first of its land. Setup runs again because the constructor's
        // call came before this level was set.
        levels->SetCurrentLevel(pack * 10);
        levels->Setup(collection);
        stages->SetNewLandUnlocked(newLand);
        // For pack 3 this loads Isle1, Isle2 and Isle3 but not Isle4, which drag mode shows; that
        // gap is what the late-arrival test needs.
        for (int p = pack - 2; p <= pack; ++p) contents->Load(islands->GetIslandName(p));
        world.RunUntil(
            [&] {
                for (int p = pack - 2; p <= pack; ++p)
                    if (!contents->GetTemplateSync(islands->GetIslandName(p))) return false;
                return true;
            },
            10);
        Engine::InstantiateOptions options;
        options.inject = [this](Engine::GameObject& root) { container.InjectGameObject(root); };
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Test/Map", options);
        return root ? root->transform().Find("IslandsMap")->gameObject().GetComponent<IslandsMap>() : nullptr;
    }
    static std::string Shown(IslandLocation* place) {
        return place && place->currentIsland() ? place->currentIslandPrefabName() : "-";
    }
};

TEST_F(IslandsMapFixture, ThePlacesShowTheLandsAroundTheCurrentOne) {
    // With a new land unlocked the current place shows land pack - 1 and the next place land pack;
    // in drag mode both move on by one. So pack 3 gives Isle2 and Isle3, or Isle3 and Isle4.
    const struct {
        int pack;
        bool newLand;
        const char* prev;
        const char* current;
        const char* next;
        bool firstPack;
    } cases[] = {
        {1, true, "-", "Isle0", "Isle1", false},       // the previous place stays empty
        {3, true, "Isle1", "Isle2", "Isle3", false},   // the conquered land at the current place
        {0, true, "-", "Begin", "Isle0", true},        // the first land: the begin land before it
        {3, false, "Isle2", "Isle3", "Isle4", false},  // drag mode: the land played and the next one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack << (c.newLand ? " new land" : " drag"));
        IslandsMap* map = Open(c.pack, c.newLand);
        ASSERT_NE(map, nullptr);
        // Islands not preloaded arrive a few frames later.
        world.RunUntil([&] { return map->nextIslandLocation()->pendingIslandName().empty(); }, 10);
        EXPECT_EQ(map->dragCameraMode(), !c.newLand);
        EXPECT_EQ(map->firstPack(), c.firstPack);
        EXPECT_EQ(Shown(map->prevIslandLocation()), c.prev);
        // In the first pack the land before Isle0 is no numbered island, so it is read through
        // currentLand(); that tells only that some land is there, not its name.
        const std::string current =
            c.firstPack ? (map->currentLand() ? "Begin" : "-") : Shown(map->CurrentIslandLocation());
        EXPECT_EQ(current, c.current);
        EXPECT_EQ(Shown(map->nextIslandLocation()), c.next);
        // The parent is the template's root, so the places and ships go with the map. The step
        // lets the removal finish before the next case opens its own map in the same world.
        Engine::Destroy(&map->transform().parent()->gameObject());
        world.Step(1);
    }
}

TEST_F(IslandsMapFixture, AnIslandNotPreloadedArrivesLaterAndABadNameShowsNothing) {
    Engine::LogCapture log;
    IslandsMap* map = Open(3, false);
    ASSERT_NE(map, nullptr);
    // Drag mode shows the land after the current one, which was not preloaded.
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "'Isle4' of land 4 was not preloaded"));
    EXPECT_EQ(map->nextIslandLocation()->pendingIslandName(), "Isle4");
    ASSERT_TRUE(world.RunUntil([&] { return map->nextIslandLocation()->currentIsland() != nullptr; }, 10));
    EXPECT_EQ(map->nextLand(), map->nextIslandLocation()->currentIsland());

    // The names are replaced under the open map: land 1 is now Missing, for which there is no
    // template. Show must also clear Isle4, which stood there.
    islands->SetIslands({"Isle0", "Missing"});
    Engine::LogCapture bad;
    map->nextIslandLocation()->Show(1);
    world.Step(5);
    EXPECT_EQ(map->nextIslandLocation()->currentIsland(), nullptr);
    // Other code may log errors of its own, so only lines with this tag count. One line over five
    // frames means the failure is not reported again each frame.
    size_t ours = 0;
    for (const std::string& line : bad.Lines(Engine::LogLevel::Error))
        if (line.find("[IslandLocation]") != std::string::npos) ++ours;
    EXPECT_EQ(ours, 1u);
    EXPECT_TRUE(bad.ContainsFragment(Engine::LogLevel::Error, "No island template 'Missing'"));
}

TEST_F(IslandsMapFixture, WithoutARouteTheMapGoesOnWithTheRoutesEnd) {
    IslandsMap* map = Open(1, true);
    ASSERT_NE(map, nullptr);
    PathController* ships =
        map->transform().parent()->Find("Ships")->gameObject().GetComponent<PathController>();
    Engine::LogCapture log;
    int arrivals = 0;
    // No frame runs between the call and the check, so the arrival must be reported within
    // ShipSailing itself; a caller that waits for it would otherwise be stuck.
    ships->SetPath(nullptr);
    ships->ShipSailing([&] { ++arrivals; });
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Path is null"));
    EXPECT_EQ(arrivals, 1);
    // A route of one point counts as none.
    Engine::PathCreator* stub = ships->CreatePath({{0, 0, 0}});
    ships->ShipSailing([&] { ++arrivals; });
    EXPECT_EQ(arrivals, 2);
    // CreatePath has made its route the current one without SetPath, and sailing leaves it in
    // place even though it is too short to follow.
    EXPECT_EQ(ships->currentPath(), stub);
}

}  // namespace
