#pragma once
#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace Bowfolk {

// What the bowfolk executable was told on its command line.
struct CommandLine {
    bool headless = false;
    bool offline = false;
    bool online = false;
    int frames = -1;
    std::string dataDir;
    std::string assets = BOWFOLK_ASSET_DIR;
    std::string logLevel = "info";
    std::string seed;
    std::string screenshot;
    std::string script;
    std::string frameTimes;
    int32_t notificationIntent = -1;
    std::string startUtc;
    int utcOffsetMinutes = 0;
    std::string profileBackend;
    std::string timeServer;
    // "ask": a headless run leaves the terms window and the consent form to its script.
    std::string consent;
};

// The executable's options, their help texts and checks, read into `cmd` when `cli` parses.
void AddOptions(CLI::App& cli, CommandLine& cmd);

}  // namespace Bowfolk
