// The bowfolk executable: reads the command line, starts the engine and runs frames.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/app/runtime.h"
#include "engine/log/log.h"

namespace {

struct CommandLine {
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::string assets = BOWFOLK_ASSET_DIR;
    std::string logLevel = "info";
    long long seed = -1;
};

}  // namespace

int main(int argc, char** argv) {
    CommandLine cmd;
    CLI::App cli{"Bowfolk: a castle-archery game"};
    cli.add_flag("--headless", cmd.headless, "Run without a window");
    cli.add_option("--frames", cmd.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", cmd.dataDir, "Directory for saves, preferences and logs");
    cli.add_option("--assets", cmd.assets, "Directory of the game's assets");
    cli.add_option("--seed", cmd.seed, "Seed of the shared random generator")->check(CLI::NonNegativeNumber);
    cli.add_option("--log-level", cmd.logLevel, "info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    CLI11_PARSE(cli, argc, argv);

    Engine::RuntimeOptions options;
    options.headless = true;  // the window backend comes with the renderer
    options.dataDirOverride = cmd.dataDir;
    options.assetsDir = cmd.assets;
    if (cmd.seed >= 0) options.seed = static_cast<int32_t>(cmd.seed & 0x7fffffff);
    Engine::Log::ParseLevel(cmd.logLevel, options.logLevel);

    auto runtime = Engine::Runtime::Start(options);
    if (!runtime) return 1;
    Engine::World& world = runtime->world();

    const int toRun = cmd.frames >= 0 ? cmd.frames : 1;
    for (int i = 0; i < toRun && !world.time().quitRequested(); ++i) world.Frame();

    std::printf("Bowfolk headless run: %lld frames, %.2f s of game time, data directory %s\n",
                static_cast<long long>(world.time().frameCount()), world.time().timeAsDouble(),
                runtime->dataDirectory().root().c_str());
    runtime->Shutdown();
    return 0;
}
