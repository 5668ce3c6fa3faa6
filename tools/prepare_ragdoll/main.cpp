// The content command that prepares the slingshot's ragdoll rigs: it rebuilds the bodies,
// colliders, joints and parts of every rig template (or of the templates named) and writes them
// back into data/. With --check it only reports which files would change.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/prepare_ragdoll/ragdoll_preparation.h"
#include "tools/tool_arguments.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: prepare_ragdoll [--data-dir DIR] [--check] [ASSET...]\n"
        "  Builds the ragdoll rig of the stuntman template (or of the templates named,\n"
        "  e.g. Slingshot/Stuntman) from its bones and its RagdollRig's fields.\n"
        "  --check  writes nothing; exits 1 when a template's stored rig is not the prepared one.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const Bowfolk::ToolArguments args = Bowfolk::ParseToolArguments(argc, argv, BOWFOLK_ASSET_DIR);
    if (!args.valid) return Usage();
    std::vector<std::string> assets = args.names;
    if (assets.empty()) assets = Bowfolk::RagdollPreparation::RigTemplates();
    int failed = 0;
    int changed = 0;
    for (const std::string& asset : assets) {
        const std::optional<std::string> text =
            Bowfolk::RagdollPreparation::PrepareTemplate(args.dataDir, asset);
        if (!text) {
            ++failed;
            continue;
        }
        const std::filesystem::path file = args.dataDir / (asset + ".json");
        if (Bowfolk::StoredFileText(file) == *text) continue;
        ++changed;
        std::printf("[PrepareRagdoll] %s: %s\n", asset.c_str(), args.check ? "rig differs" : "written");
        if (!args.check) std::ofstream(file, std::ios::binary) << *text;
    }
    std::printf("[PrepareRagdoll] %zu templates, %d %s, %d failed\n", assets.size(), changed,
                args.check ? "differ" : "written", failed);
    return failed > 0 || (args.check && changed > 0) ? 1 : 0;
}
