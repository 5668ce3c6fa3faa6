// The bowfolk executable: reads the command line, starts the engine and runs frames.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/app/runtime.h"
#include "engine/assets/asset_store.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/window/windowed_run.h"
#include "framework/boot/asset_resource_loader.h"
#include "framework/boot/context_host.h"
#include "framework/boot/startup_observer.h"
#include "platform/device/haptics_device.h"
#include "platform/device/reachability.h"
#include "platform/device/reachability_settings.h"
#include "services/program_registration.h"

namespace {

// A start-up that has not completed after a minute of frames is stuck.
constexpr int kStartupFrameLimit = 3600;

struct CommandLine {
    bool headless = false;
    bool offline = false;
    bool online = false;
    int frames = -1;
    std::string dataDir;
    std::string assets = BOWFOLK_ASSET_DIR;
    std::string logLevel = "info";
    long long seed = -1;
    std::string screenshot;
};

}  // namespace

int main(int argc, char** argv) {
    CommandLine cmd;
    CLI::App cli{"Bowfolk: a castle-archery game"};
    cli.add_flag("--headless", cmd.headless, "Run without a window");
    cli.add_flag("--offline", cmd.offline, "Run as if the device had no network");
    cli.add_flag("--online", cmd.online, "Let a headless run use the network (time servers, remote config)");
    cli.add_option("--frames", cmd.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", cmd.dataDir, "Directory for saves, preferences and logs");
    cli.add_option("--assets", cmd.assets, "Directory of the game's assets");
    cli.add_option("--seed", cmd.seed, "Seed of the shared random generator")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", cmd.screenshot,
                   "Draw --frames frames (120 by default), write the last one to this PNG file and quit");
    cli.add_option("--log-level", cmd.logLevel, "info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    CLI11_PARSE(cli, argc, argv);

    // Types and modules are code: registered once, before any scene or context is made.
    Bowfolk::RegisterProgram();

    Engine::RuntimeOptions options;
    // A window plays on the real clock; a screenshot run keeps the headless clock, so its picture
    // is the same every time, and draws offscreen when there is no display.
    options.headless = cmd.headless || !cmd.screenshot.empty();
    options.dataDirOverride = cmd.dataDir;
    options.assetsDir = cmd.assets;
    if (cmd.seed >= 0) options.seed = static_cast<int32_t>(cmd.seed & 0x7fffffff);
    Engine::Log::ParseLevel(cmd.logLevel, options.logLevel);

    auto runtime = Engine::Runtime::Start(options);
    if (!runtime) return 1;
    Engine::World& world = runtime->world();

    // The device's network as the engine reports it: the shipped setting, then --offline.
    auto reachability = std::make_shared<Platform::Reachability>();
    Bowfolk::AssetResourceLoader assets(world.GetOrCreateSystem<Engine::AssetStore>());
    if (auto settings = Engine::LoadResource<Platform::ReachabilitySettings>(
            assets, Platform::ReachabilitySettings::kAssetName))
        reachability->ApplySettings(*settings);
    // A headless run is a reproducible run on this machine: it stays off the network unless asked.
    const bool headless = options.headless;
    if (cmd.offline || (headless && !cmd.online)) reachability->ForceOffline();
    reachability->SetTraceFile(runtime->dataDirectory().PathOf("trace/reachability.jsonl"));
    // The phone's vibration motor: every vibration lands in the trace.
    auto haptics = std::make_shared<Platform::HapticsDevice>();
    haptics->SetTraceFile(runtime->dataDirectory().PathOf("trace/haptics.jsonl"));

    // The application-wide container gets the run's own services, and the start-up markers
    // are watched from the moment it starts.
    Bowfolk::StartupObserver startup(world);
    auto& contexts = world.GetOrCreateSystem<Bowfolk::ContextHost>();
    contexts.SetProjectBindings([&runtime, &startup, reachability, haptics](Engine::DiContainer& container) {
        container.Bind<Engine::Prefs>().FromInstance(runtime->prefs());
        container.Bind<Engine::DataDirectory>().FromInstance(
            std::make_shared<Engine::DataDirectory>(runtime->dataDirectory()));
        container.Bind<Platform::IReachability>().FromInstance(reachability);
        container.Bind<Platform::IHapticsDevice>().FromInstance(haptics);
        startup.Watch(container);
    });

    runtime->LoadBootScene();
    int exitCode = 0;
    bool played = false;
    if (!cmd.headless || !cmd.screenshot.empty()) {
        Engine::WindowOptions window;
        window.screenshot = cmd.screenshot;
        window.visible = cmd.screenshot.empty();
        window.frames = cmd.screenshot.empty() || cmd.frames >= 0 ? cmd.frames : 120;
        exitCode = Engine::RunWindowed(world, window);
        played = exitCode != Engine::WindowedRunResult::kNoWindow;
        if (!played) {
            Engine::Log::Warning("[App] No window could be opened; the run goes on headless");
            exitCode = 0;
        }
    }
    if (played) {
        // The window ran the frames.
    } else if (cmd.frames >= 0) {
        for (int i = 0; i < cmd.frames && !world.time().quitRequested(); ++i) world.Frame();
    } else {
        // Until the game plays by itself, a headless run ends once the start-up sequence has
        // completed and has had a frame to settle.
        const bool up = world.RunUntil([&] { return startup.completed() || runtime->sceneLoadFailed(); },
                                       kStartupFrameLimit);
        if (up && !runtime->sceneLoadFailed()) world.Frame();
        if (!up || runtime->sceneLoadFailed()) {
            Engine::Log::Error("[App] The start-up sequence did not complete: {}", startup.Summary());
            exitCode = 1;
        }
    }
    std::printf("Bowfolk %s run: %s; %s\n", played ? "windowed" : "headless", runtime->Summary().c_str(), startup.Summary().c_str());
    contexts.Shutdown();
    runtime->Shutdown();
    return exitCode;
}
