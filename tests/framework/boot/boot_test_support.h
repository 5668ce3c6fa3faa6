#pragma once
// Shared set-up of the boot tests: the framework's types registered, and a world over an
// asset directory with the context host in place.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "framework/boot/context_host.h"
#include "framework/boot/framework_registration.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace BootTestSupport {

inline void RegisterFramework() {
    Bowfolk::RegisterFrameworkComponents();
    Bowfolk::RegisterFrameworkModules();
}

// A world that loads scenes from `assets`, with its context host made first.
struct BootWorld {
    explicit BootWorld(const std::filesystem::path& assets) {
        RegisterFramework();
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets);
        contexts = &world.GetOrCreateSystem<Bowfolk::ContextHost>();
        scenes = &world.GetOrCreateSystem<Engine::SceneManager>();
    }
    // The names of the loaded scenes, in load order.
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (Engine::Scene* scene : world.scenes()) names.push_back(scene->name());
        return names;
    }

    Engine::World world;
    Bowfolk::ContextHost* contexts = nullptr;
    Engine::SceneManager* scenes = nullptr;
};

}  // namespace BootTestSupport
