// What one refill of the islands map costs: the drag-mode ShowIslands that a camera step runs,
// which hides the three islands shown, makes copies of the three lands' templates at the places
// and seizes the conquered ones with player figures. Counters: worst_us (the slowest refill),
// worst_refill (which one it was) and live_objects (the world's objects at the end).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "battle/battle_registration.h"
#include "battle/level/level_collection.h"
#include "battle/level/level_service.h"
#include "economy/economy_registration.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "engine/scene/template_instantiator.h"
#include "framework/ui/content_loader.h"
#include "meta/islands/islands_map.h"
#include "meta/meta_registration.h"
#include "persistence/game_configs/islands_collection.h"
#include "persistence/game_configs/levels_config.h"
#include "persistence/game_saves/game_save_components.h"

namespace {

constexpr const char* kMap = R"({"name": "Map", "children": [
    {"name": "Rig", "children": [{"name": "Camera", "components": [{"type": "Camera"}]}]},
    {"name": "Prev", "transform": {"position": {"x": 0, "y": 0, "z": -75}}, "components": [{"type": "IslandLocation"}]},
    {"name": "Current", "components": [{"type": "IslandLocation"}]},
    {"name": "Next", "transform": {"position": {"x": 0, "y": 0, "z": 75}}, "components": [{"type": "IslandLocation"}]},
    {"name": "Traveler", "components": [{"type": "IslandsTraveler", "fields": {"cameraController": "Rig"}}]},
    {"name": "IslandsMap", "components": [{"type": "IslandsMap", "fields": {
        "prevIslandLocation": "Prev", "currentIslandLocation": "Current", "nextIslandLocation": "Next",
        "camera": "Rig/Camera"}}]}]})";

void BM_IslandsMapRefill(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Engine::Log::SetConsoleEnabled(false);
    Engine::World world;
    auto& registry = Engine::ComponentRegistry::Of(world);
    Engine::RegisterEngineComponents(registry);
    Bowfolk::RegisterBattleComponents(registry);
    Bowfolk::RegisterEconomyComponents(registry);
    Bowfolk::RegisterMetaComponents(registry);
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(BOWFOLK_ASSET_DIR);

    auto islands = std::make_shared<Bowfolk::Islands::IslandsCollection>();
    islands->SetIslands({"Ashgrove", "Brookmere", "Covehold", "Duskfen", "Emberpeak", "Frostvale"});
    auto collection = std::make_shared<Bowfolk::LevelCollection>();
    collection->LevelPacks.resize(6);
    for (Bowfolk::LevelPack& pack : collection->LevelPacks) {
        auto config = std::make_shared<Bowfolk::Levels::Configs::LevelsConfig1>();
        config->LevelTemplates.resize(10);
        pack.UseConfig(config, config->LevelTemplates);
    }
    auto levels = std::make_shared<Bowfolk::LevelService>();
    levels->SetCurrentLevel(30);  // the fourth land, in drag mode
    levels->Setup(collection);
    auto contents = std::make_shared<Bowfolk::Loader::ContentLoader>(world);
    for (const std::string& name : islands->Islands()) contents->Load(name);
    world.RunUntil(
        [&] {
            return std::all_of(islands->Islands().begin(), islands->Islands().end(),
                               [&](const std::string& n) { return contents->GetTemplateSync(n) != nullptr; });
        },
        20);

    Engine::DiContainer container;
    container.SetWorld(world);
    container.Bind<Bowfolk::LevelService>().FromInstance(levels);
    container.Bind<Bowfolk::Loader::ContentLoader>().FromInstance(contents);
    container.Bind<Bowfolk::Islands::IslandsCollection>().FromInstance(islands);
    container.Bind<Thornvale::Bowfolk::Save::GameStagesSave>().FromInstance(
        std::make_shared<Thornvale::Bowfolk::Save::GameStagesSave>());
    std::string error;
    auto map = Engine::ObjectTemplate::ParseText(registry, kMap, Engine::ObjectTemplate::Kind::Template,
                                                 "bench map", error);
    Engine::InstantiateOptions options;
    options.inject = [&container](Engine::GameObject& root) { container.InjectGameObject(root); };
    Engine::GameObject* root =
        map ? world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(*map, options) : nullptr;
    Bowfolk::IslandsMap* islandsMap =
        root ? root->transform().Find("IslandsMap")->gameObject().GetComponent<Bowfolk::IslandsMap>()
             : nullptr;
    if (!islandsMap) {
        state.SkipWithError(("no islands map: " + error).c_str());
        return;
    }
    double worst = 0.0;
    int refill = 0;
    int worstAt = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        islandsMap->ShowIslands();
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        ++refill;
        if (took > worst) {
            worst = took;
            worstAt = refill;
        }
        state.PauseTiming();
        world.Step(1);  // the hidden copies of the last refill stay, as in a long drag
        state.ResumeTiming();
    }
    Engine::Log::SetConsoleEnabled(true);
    state.counters["worst_us"] = worst * 1e6;
    // Which refill it was, and how many objects the world holds at the end: a worst frame at the
    // same refill in every run is no noise but the world's tables growing.
    state.counters["worst_refill"] = worstAt;
    state.counters["live_objects"] = static_cast<double>(world.LiveObjectCount());
}
BENCHMARK(BM_IslandsMapRefill)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
