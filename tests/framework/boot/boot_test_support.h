#pragma once
// Shared set-up of the boot tests: the framework's types registered, with a stand-in for the
// game's composition root, and a world over an asset directory with the context host in place.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "framework/boot/context_host.h"
#include "framework/framework_registration.h"
#include "platform/device/reachability.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/framework/boot/game_root_stand_in.h"

namespace BootTestSupport {

// The errors and warnings of a boot, less the server time's complaints about the network,
// which the tests turn off on purpose.
inline std::vector<std::string> Problems(const Engine::LogCapture& capture) {
    std::vector<std::string> problems;
    for (const Engine::LogEntry& entry : capture.Entries()) {
        if (entry.level == Engine::LogLevel::Info || entry.text.rfind("[TimeService]", 0) == 0) continue;
        problems.push_back(entry.text);
    }
    return problems;
}

// The framework's types and modules, and the stand-in game root, in the world's registries.
inline void RegisterFramework(Engine::World& world) {
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
    Bowfolk::RegisterFrameworkComponents(Engine::ComponentRegistry::Of(world));
    Bowfolk::RegisterFrameworkModules(Thornvale::Core::ModuleCatalog::Of(world));
    RegisterGameRootStandIn(world);
}

// A world that loads scenes from `assets`, with its context host made first.
struct BootWorld {
    explicit BootWorld(const std::filesystem::path& assets) {
        RegisterFramework(world);
        reachability->ForceOffline();
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets);
        contexts = &world.GetOrCreateSystem<Bowfolk::ContextHost>();
        contexts->SetProjectBindings([this](Engine::DiContainer& container) { BindRunServices(container); });
        scenes = &world.GetOrCreateSystem<Engine::SceneManager>();
    }
    // What the app binds for a run: preferences in a fresh folder, and a network that is off,
    // so that no test reaches outside the machine.
    void BindRunServices(Engine::DiContainer& container) {
        container.Bind<Engine::Prefs>().FromInstance(prefs);
        container.Bind<Platform::IReachability>().FromInstance(reachability);
    }
    // The names of the loaded scenes, in load order.
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (Engine::Scene* scene : world.scenes()) names.push_back(scene->name());
        return names;
    }

    Engine::Testing::TempDirectory data;
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(data / "prefs.json");
    std::shared_ptr<Platform::Reachability> reachability = std::make_shared<Platform::Reachability>();
    Engine::World world;
    Bowfolk::ContextHost* contexts = nullptr;
    Engine::SceneManager* scenes = nullptr;
};

}  // namespace BootTestSupport
