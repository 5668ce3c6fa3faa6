#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Bowfolk {

// The authoring step of the battlefield's navigation: builds the nav mesh of a scene's
// NavMeshService from its plane with the service's settings, as play would build it, and keeps
// it in the file the service loads (Navigation/<Scene>.navmesh below the asset directory).
// Same scene in, same bytes out.
class NavMeshPreparation {
public:
    // How a scene's stored mesh compares with the one built now.
    enum class State { UpToDate, Missing, Stale, Differs, NoService, Failed };

    struct Result {
        State state = State::Failed;
        std::string file;            // below the asset directory, "Navigation/Main.navmesh"
        std::vector<uint8_t> bytes;  // the prepared file; empty for NoService and Failed
        std::string detail;          // what failed
    };

    // The scenes of the build settings (Scenes/BuildSettings.json), in their order.
    static std::vector<std::string> BuildScenes(const std::filesystem::path& dataDir);
    // Prepares scene `scene` and compares the result with what `dataDir` holds.
    static Result Prepare(const std::filesystem::path& dataDir, std::string_view scene);
    static std::string_view Describe(State state);
};

}  // namespace Bowfolk
