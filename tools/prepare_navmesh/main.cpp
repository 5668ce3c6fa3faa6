// The content command that prepares the battlefield's nav meshes: for every scene of the build
// settings (or every scene named) with a NavMeshService, it builds the mesh of the service's
// plane and writes it to data/Navigation/<Scene>.navmesh, where play loads it. With --check it
// only reports which prepared meshes are missing, stale or not the ones built now.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tools/prepare_navmesh/navmesh_preparation.h"
#include "tools/tool_arguments.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: prepare_navmesh [--data-dir DIR] [--check] [SCENE...]\n"
                 "  Builds the nav mesh of each scene's NavMeshService (the scenes of\n"
                 "  DIR/Scenes/BuildSettings.json, or those named, e.g. Main) and writes it to\n"
                 "  DIR/Navigation/<Scene>.navmesh.\n"
                 "  --check  writes nothing; exits 1 when a prepared mesh is missing, stale or not the one "
                 "built now.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using Bowfolk::NavMeshPreparation;
    const Bowfolk::ToolArguments args = Bowfolk::ParseToolArguments(argc, argv, BOWFOLK_ASSET_DIR);
    if (!args.valid) return Usage();
    const std::filesystem::path& dataDir = args.dataDir;
    const bool check = args.check;
    std::vector<std::string> scenes = args.names;
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    if (scenes.empty()) scenes = NavMeshPreparation::BuildScenes(dataDir);
    int meshes = 0, changed = 0, failed = 0;
    for (const std::string& scene : scenes) {
        NavMeshPreparation::Result result = NavMeshPreparation::Prepare(dataDir, scene);
        if (result.state == NavMeshPreparation::State::NoService) continue;
        if (result.state == NavMeshPreparation::State::Failed) {
            ++failed;
            std::printf("[PrepareNavMesh] %s: %s\n", scene.c_str(), result.detail.c_str());
            continue;
        }
        ++meshes;
        if (result.state == NavMeshPreparation::State::UpToDate) continue;
        ++changed;
        std::printf("[PrepareNavMesh] %s: %s %s\n", scene.c_str(), result.file.c_str(),
                    check ? std::string(NavMeshPreparation::Describe(result.state)).c_str() : "written");
        if (check) continue;
        const std::filesystem::path file = dataDir / result.file;
        // Data of the repository, not of a player: made as any checked-in file is, not private.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(result.bytes.data()),
                  static_cast<std::streamsize>(result.bytes.size()));
        if (!out) {
            ++failed;
            std::printf("[PrepareNavMesh] %s cannot be written\n", file.string().c_str());
        }
    }
    std::printf("[PrepareNavMesh] %zu scenes, %d meshes, %d %s, %d failed\n", scenes.size(), meshes, changed,
                check ? "differ" : "written", failed);
    return failed > 0 || (check && changed > 0) ? 1 : 0;
}
