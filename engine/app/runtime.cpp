#include "engine/app/runtime.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/io/commit_journal.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"

namespace Engine {

namespace {
constexpr std::string_view kPhysicsLayersAsset = "Settings/PhysicsLayers";
}  // namespace

std::unique_ptr<Runtime> Runtime::Start(RuntimeOptions options) {
    Log::SetMinimumLevel(options.logLevel);
    auto choice = DataDirectory::Resolve(DataDirectory::InputsFromEnvironment(options.dataDirOverride));
    auto dir = DataDirectory::Open(choice);
    if (!dir) {
        Log::Error("[Runtime] Cannot use the data directory {}", choice.path.string());
        return nullptr;
    }
    return std::unique_ptr<Runtime>(new Runtime(std::move(options), std::move(*dir)));
}

Runtime::Runtime(RuntimeOptions options, DataDirectory dataDirectory)
    : options_(std::move(options)), dataDirectory_(std::move(dataDirectory)) {
    if (options_.logToFile) Log::OpenFile(dataDirectory_.PathOf("bowfolk.log").string());
    // A commit the last run was writing when it stopped is completed before any of its files is read.
    (void)CommitJournal(dataDirectory_.root()).Recover();
    prefs_ = std::make_unique<Prefs>(dataDirectory_.prefsFile());

    WorldOptions worldOptions;
    if (options_.headless) {
        const int64_t start =
            options_.virtualStartUtcTicks ? *options_.virtualStartUtcTicks : RealClock().UtcNowTicks();
        worldOptions.clock = std::make_shared<VirtualClock>(start, options_.virtualZoneOffsetSeconds);
        worldOptions.fixedFrameDelta = true;
        worldOptions.frameDelta = options_.frameDelta;
        worldOptions.settleBackgroundJobs = options_.settleBackgroundJobs;
    } else {
        worldOptions.clock = std::make_shared<RealClock>();
        worldOptions.fixedFrameDelta = false;
    }
    // Without a seed the run takes one from the device clock, so it varies per run.
    seed_ =
        options_.seed ? *options_.seed : static_cast<uint32_t>(Random::SeedFromClock(*worldOptions.clock));
    worldOptions.seed = static_cast<int32_t>(static_cast<uint32_t>(seed_));
    world_ = std::make_unique<World>(std::move(worldOptions));
    // The world seeds from 32 bits; the rest of a wider seed is folded in here, before anything draws.
    world_->random().InitStateWide(seed_);
    world_->GetOrCreateSystem<AssetStore>().SetRoot(options_.assetsDir);
    // The project's layer names and ignored layer pairs; without the file the built-in layers stand.
    const AssetStore& assets = world_->GetOrCreateSystem<AssetStore>();
    if (assets.Exists(kPhysicsLayersAsset))
        if (auto layers = assets.LoadJson(kPhysicsLayersAsset))
            world_->GetOrCreateSystem<PhysicsWorld>().ApplyLayerSettings(layers->dump(),
                                                                         std::string(kPhysicsLayersAsset));
    // The engine's own types come with every running world; the layers above add theirs.
    RegisterEngineComponents(ComponentRegistry::Of(*world_));
    loadedSubscription_ = world_->GetOrCreateSystem<SceneManager>().sceneLoaded.Subscribe(
        [this](Scene& scene, LoadSceneMode) { loadedScenes_.push_back(scene.name()); });
}

void Runtime::LoadBootScene() {
    auto op = world_->GetOrCreateSystem<SceneManager>().LoadSceneAsync(0);
    op.OnCompleted([this](const AsyncOperation& done) {
        if (!done.succeeded()) sceneLoadFailed_ = true;
    });
}

std::string Runtime::Summary() const {
    std::string scenes;
    for (const auto& name : loadedScenes_) scenes += (scenes.empty() ? "" : ", ") + name;
    const Time& t = world_->time();
    return fmt::format(
        "{} frames, {:.2f} s game time, {:.2f} s real time, scenes loaded: {}, data directory {}",
        t.frameCount(), t.timeAsDouble(), t.realtimeSinceStartupAsDouble(), scenes.empty() ? "none" : scenes,
        dataDirectory_.root().string());
}

Runtime::~Runtime() {
    Shutdown();
    loadedSubscription_ = {};
    world_.reset();
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // The save system commits and flushes at quit; what changed after that is written alone.
    world_->SendApplicationQuit();
    prefs_->WriteNow();
    if (options_.logToFile) Log::CloseFile();
}

}  // namespace Engine
