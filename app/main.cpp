// The bowfolk executable: reads the command line, starts the engine and runs frames.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/core/world.h"
#include "engine/log/log.h"

int main(int argc, char** argv) {
    CLI::App cli{"Bowfolk"};
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::string assets = BOWFOLK_ASSET_DIR;
    std::string logLevel = "info";
    long long seed = -1;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--frames", frames, "Run this many frames, then quit");
    cli.add_option("--data-dir", dataDir, "Directory for saves, preferences and logs");
    cli.add_option("--assets", assets, "Directory of the game's assets");
    cli.add_option("--seed", seed, "Seed of the shared random generator");
    cli.add_option("--log-level", logLevel, "info, warning or error");
    CLI11_PARSE(cli, argc, argv);

    Engine::World world;
    const int toRun = frames >= 0 ? frames : 1;
    world.Step(toRun);
    std::printf("Bowfolk ran %lld frames\n", static_cast<long long>(world.time().frameCount()));
    return 0;
}
