// The content command that prepares the slingshot's ragdoll rigs: it rebuilds the bodies,
// colliders, joints and parts of every rig template (or of the templates named) and writes them
// back into data/. With --check it only reports which files would change. With --check-level-ids
// it checks the level areas' level saveable ids instead, and with --fix mends them.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/prepare_ragdoll/level_id_check.h"
#include "tools/prepare_ragdoll/ragdoll_preparation.h"
#include "tools/tool_arguments.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: prepare_ragdoll [--data-dir DIR] [--check] [ASSET...]\n"
        "  Builds the ragdoll rig of the stuntman template (or of the templates named,\n"
        "  e.g. Slingshot/Stuntman) from its bones and its RagdollRig's fields.\n"
        "  --check  writes nothing; exits 1 when a template's stored rig is not the prepared one.\n"
        "usage: prepare_ragdoll [--data-dir DIR] --check-level-ids [--fix] [AREA...]\n"
        "  Checks that every prize of the level areas (or of the areas named, e.g.\n"
        "  Slingshot/Areas/Area_01) has a level saveable id, unique in its area; exits 1\n"
        "  on a problem. --fix gives each one a new id and writes the area.\n");
    return 2;
}

int CheckLevelIds(const Bowfolk::ToolArguments& args, bool fix) {
    std::vector<std::string> areas = args.names;
    if (areas.empty()) areas = Bowfolk::LevelIdCheck::AreaTemplates(args.dataDir);
    int problems = 0;
    int failed = 0;
    for (const std::string& area : areas) {
        const std::filesystem::path file = args.dataDir / (area + ".json");
        std::ifstream in(file);
        Engine::Json document = Engine::Json::parse(in, nullptr, false);
        if (!document.is_object()) {
            std::printf("[PrepareRagdoll] %s: the area can not be read\n", area.c_str());
            ++failed;
            continue;
        }
        const auto found = Bowfolk::LevelIdCheck::Check(document, fix, Bowfolk::LevelIdCheck::NewId);
        for (const auto& problem : found)
            std::printf(problem.duplicate ? "[PrepareRagdoll] %s: '%s' shares the level saveable id '%s'%s\n"
                                          : "[PrepareRagdoll] %s: '%s' has no level saveable id%s%s\n",
                        area.c_str(), problem.path.c_str(), problem.duplicate ? problem.id.c_str() : "",
                        fix ? "; a new one is written" : "");
        problems += static_cast<int>(found.size());
        if (fix && !found.empty()) std::ofstream(file, std::ios::binary) << Bowfolk::RagdollPreparation::Text(document);
    }
    std::printf("[PrepareRagdoll] %zu areas, %d level id problems%s, %d failed\n", areas.size(), problems,
                fix ? " fixed" : "", failed);
    return failed > 0 || (!fix && problems > 0) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The level id options are this tool's own; the rest is the shared command line.
    bool levelIds = false;
    bool fix = false;
    std::vector<char*> shared{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check-level-ids")
            levelIds = true;
        else if (arg == "--fix")
            fix = true;
        else
            shared.push_back(argv[i]);
    }
    const Bowfolk::ToolArguments args =
        Bowfolk::ParseToolArguments(static_cast<int>(shared.size()), shared.data(), BOWFOLK_ASSET_DIR);
    if (!args.valid || (fix && !levelIds) || (levelIds && args.check)) return Usage();
    if (levelIds) return CheckLevelIds(args, fix);
    std::vector<std::string> assets = args.names;
    if (assets.empty()) assets = Bowfolk::RagdollPreparation::RigTemplates();
    return Bowfolk::BuildTemplates(args, assets, "PrepareRagdoll", "rig differs", [&](const std::string& asset) {
        return Bowfolk::RagdollPreparation::PrepareTemplate(args.dataDir, asset);
    });
}
