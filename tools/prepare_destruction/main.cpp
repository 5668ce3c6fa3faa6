// The content command that prepares the game's breakable structures: it rebuilds the pieces and
// neighbour graph of every structure in the castle templates (or in the templates named) and
// writes them back into data/. With --check it only reports which files would change.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tools/prepare_destruction/structure_preparation.h"
#include "tools/tool_arguments.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: prepare_destruction [--data-dir DIR] [--check] [ASSET...]\n"
        "  Prepares the breakable structures of the castle templates below DIR/%s\n"
        "  (or of the templates named, e.g. Levels/Castles/Tutorial) and writes their graphs.\n"
        "  --check  writes nothing; exits 1 when a template's stored graphs are not the prepared ones.\n",
        std::string(Bowfolk::StructurePreparation::kCastleFolder).c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const Bowfolk::ToolArguments args = Bowfolk::ParseToolArguments(argc, argv, BOWFOLK_ASSET_DIR);
    if (!args.valid) return Usage();
    const std::filesystem::path& dataDir = args.dataDir;
    std::vector<std::string> assets = args.names;
    // The neighbour search's per-link line is noise for a command that makes thousands of links.
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    if (assets.empty()) assets = Bowfolk::StructurePreparation::CastleTemplates(dataDir);
    return Bowfolk::BuildTemplates(args, assets, "PrepareDestruction", "graphs differ", [&](const std::string& asset) {
        return Bowfolk::StructurePreparation::PrepareTemplate(dataDir, asset);
    });
}
