#pragma once
// A small land for the level tests: content templates in a fresh asset directory and a level
// collection whose packs hold as many templates as asked.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_registration.h"
#include "battle/level/level_collection.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/asset_resource_loader.h"
#include "tests/battle/units/projectiles/trail_test_double.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace BattleTestSupport {

// The engine's and the battle's component types, in the world's registry, with plain trails
// under the names the shipped projectiles give their trails.
inline void RegisterTypes(Engine::World& world) {
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
    Bowfolk::RegisterBattleComponents(Engine::ComponentRegistry::Of(world));
    TrailTestDouble::Register(Engine::ComponentRegistry::Of(world));
}

// A headless world reading its assets from `assets`, and a container over it that loads
// settings assets from there, with the battle's component types registered.
inline void UseAssets(Engine::World& world, Engine::DiContainer& container,
                      const std::filesystem::path& assets) {
    RegisterTypes(world);
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets);
    container.SetWorld(world);
    container.Bind<Engine::IResourceLoader>().FromInstance(
        std::make_shared<Bowfolk::AssetResourceLoader>(world.GetOrCreateSystem<Engine::AssetStore>()));
}

// The game's data with a plain battle scene (a camera): the real one brings its scene context,
// and with it the whole application context, which these tests do not start. The whole game's
// run, in the top layer's tests, loads the real one.
class GameDataWithPlainBattle {
public:
    GameDataWithPlainBattle() {
        std::filesystem::copy(
            TestSupport::DataSource(), dir_.path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        dir_.Write("Scenes/Main.json", R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
            "components": [{"type": "Camera"}]}]})");
    }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TestSupport::TempAssetDir dir_;
};

inline std::string CastleTemplate(const std::string& name) {
    return R"({ "name": ")" + name +
           R"(", "components": [ { "type": "LevelContent", "fields": { "castle": "Castle" } } ],
               "children": [ { "name": "Castle", "components": [ { "type": "Castle" } ] } ] })";
}

inline std::string ThemeTemplate(const std::string& name) {
    return R"({ "name": ")" + name + R"(", "components": [ { "type": "Theme" } ] })";
}

// A pack of `levels` levels whose content ids start with `prefix`; `enemies` castles (all when -1).
inline Bowfolk::LevelPack MakePack(const std::string& prefix, int levels, int enemies = -1) {
    Bowfolk::LevelPack pack;
    auto config = std::make_shared<Bowfolk::Levels::Configs::LevelsConfig1>();
    for (int i = 0; i < levels; ++i) {
        Bowfolk::Levels::Configs::LevelTemplate level;
        level.levelName = prefix + "_" + std::to_string(i + 1);
        config->LevelTemplates.push_back(level);
    }
    pack.UseConfig(config, config->LevelTemplates);
    pack.theme = prefix + "_Theme";
    pack.playerCastleCollection.castlePrefabs = {prefix + "_Player"};
    for (int i = 0; i < (enemies < 0 ? levels : enemies); ++i)
        pack.enemyCastleCollection.castlePrefabs.push_back(prefix + "_Enemy" + std::to_string(i));
    return pack;
}

// Writes the contents a pack names (all of them, or the listed ones missing left out).
inline void WriteContents(const TestSupport::TempAssetDir& dir, const Bowfolk::LevelPack& pack,
                          const std::vector<std::string>& missing = {}) {
    auto write = [&](const std::string& key, const std::string& text) {
        for (const auto& m : missing)
            if (m == key) return;
        dir.Write(key + ".json", text);
    };
    write(pack.theme, ThemeTemplate(pack.theme));
    for (const auto& key : pack.playerCastleCollection.castlePrefabs) write(key, CastleTemplate(key));
    for (const auto& key : pack.enemyCastleCollection.castlePrefabs) write(key, CastleTemplate(key));
}

}  // namespace BattleTestSupport
