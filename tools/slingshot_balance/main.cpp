// The designers' balance tool: how many attempts each player preset needs to reach a level's
// target distance, spending every attempt's coins on upgrades in the preset's proportion.
// slingshot_balance [--data-dir DIR] [--area N] [--preset NAME] [--json]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tools/slingshot_balance/slingshot_balance_run.h"
#include "tools/tool_arguments.h"

namespace {

// Returns the exit code for wrong usage, so that callers can print the help and leave in one
// statement.
int Usage() {
    std::fprintf(stderr,
                 "usage: slingshot_balance [--data-dir DIR] [--area N] [--preset NAME] [--json]\n"
                 "  Replays the player presets' careers on area N (1-based, default 1) of the level\n"
                 "  collection and prints one line per preset: the attempts it needs to reach the\n"
                 "  target and its upgrade levels then. --json prints them as a document.\n");
    return 2;
}

}  // namespace

// Exits with 0 for an answer, 1 when the run fails and 2 for wrong arguments or an unknown preset.
// Its own options are taken out first; the rest goes to the shared parser.
int main(int argc, char** argv) {
    int area = 1;
    std::string preset;
    bool json = false;
    // Starts with the program name because the shared parser gets this list in place of argv.
    std::vector<char*> shared{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--area" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            // "3x" stops at the x and is refused. An empty text reads as 0 and fails the lower
            // bound, and a number too large for long is clamped by strtol and fails the upper one.
            if (*end != '\0' || value < 1 || value > 1000) return Usage();
            area = static_cast<int>(value);
        } else if (arg == "--preset" && i + 1 < argc) {
            preset = argv[++i];
        } else if (arg == "--json") {
            json = true;
        } else {
            // An --area or --preset standing last, without its value, also ends up here.
            shared.push_back(argv[i]);
        }
    }
    const Bowfolk::ToolArguments args =
        Bowfolk::ParseToolArguments(static_cast<int>(shared.size()), shared.data(), BOWFOLK_ASSET_DIR);
    if (!args.valid || args.check || !args.names.empty()) return Usage();

    if (!preset.empty()) {
        bool known = false;
        // Checked before the run, so that a typo gets the list of names without a level being
        // loaded.
        for (const std::string& name : Bowfolk::SlingshotBalanceRun::PresetNames()) known |= name == preset;
        if (!known) {
            std::printf("[SlingshotBalance] There is no preset '%s'; the presets are:\n", preset.c_str());
            for (const std::string& name : Bowfolk::SlingshotBalanceRun::PresetNames())
                std::printf("  %s\n", name.c_str());
            return 2;
        }
    }
    // The level's own start-up lines are no part of the tool's answer.
    if (!std::getenv("SLINGSHOT_BALANCE_LOG")) Engine::Log::SetConsoleEnabled(false);
    std::string error;
    const auto outcome = Bowfolk::SlingshotBalanceRun::Run(args.dataDir, area, preset, error);
    // Restored ahead of the result check, so both outcomes leave the console log on.
    Engine::Log::SetConsoleEnabled(true);
    if (!outcome) {
        std::printf("[SlingshotBalance] %s\n", error.c_str());
        return 1;
    }
    if (json) {
        // The document is printed without the heading line, so the output can be parsed as it is.
        std::printf("%s\n", Bowfolk::SlingshotBalanceRun::Json(*outcome).c_str());
        return 0;
    }
    std::printf("[SlingshotBalance] %s: target %.3g m\n", outcome->area.c_str(), outcome->targetDistance);
    for (const auto& result : outcome->results)
        std::printf("%s\n", Bowfolk::SlingshotBalanceRun::Line(result).c_str());
    return 0;
}
