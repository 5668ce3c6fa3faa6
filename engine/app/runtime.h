#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"

namespace Engine {

// What a run of the engine is started with (the command line fills it; tests make their own).
struct RuntimeOptions {
    bool headless = true;
    // Where saves, preferences and logs go; resolved from the environment when empty.
    std::string dataDirOverride;
    // The game's assets (the repository's data/ folder).
    std::filesystem::path assetsDir;
    // The shared random generator's seed, all 64 bits of it (see Random::InitStateWide).
    std::optional<uint64_t> seed;
    LogLevel logLevel = LogLevel::Info;
    // A log file in the data directory (tests usually turn it off).
    bool logToFile = true;
    // Headless runs use a virtual clock and a fixed frame delta.
    double frameDelta = 1.0 / 60.0;
    // The virtual clock's device time at start; the machine's current time when empty,
    // so a headless play sees today's date while tests pin theirs.
    std::optional<int64_t> virtualStartUtcTicks;
    int64_t virtualZoneOffsetSeconds = 0;
    // See WorldOptions::settleBackgroundJobs.
    bool settleBackgroundJobs = true;
};

// The engine services of one run: data directory, preferences, log file and the world.
// The app and the game's end-to-end tests start the game through it.
class Runtime {
public:
    // Returns null (after logging why) when the data directory cannot be used.
    static std::unique_ptr<Runtime> Start(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    World& world() { return *world_; }
    Prefs& prefs() { return *prefs_; }
    const DataDirectory& dataDirectory() const { return dataDirectory_; }
    const std::filesystem::path& assetsDir() const { return options_.assetsDir; }
    const RuntimeOptions& options() const { return options_; }
    uint64_t seed() const { return seed_; }

    // Starts loading the scene with build index 0 (the boot scene).
    void LoadBootScene();
    // Names of the scenes loaded during the run, in load order.
    const std::vector<std::string>& loadedScenes() const { return loadedScenes_; }
    // True once a scene failed to load.
    bool sceneLoadFailed() const { return sceneLoadFailed_; }
    // A one-line account of the run so far: frames, time, scenes, data directory.
    std::string Summary() const;

    // Sends the quit notification, saves the preferences and closes the log file. Idempotent.
    void Shutdown();

private:
    Runtime(RuntimeOptions options, DataDirectory dataDirectory);

    RuntimeOptions options_;
    DataDirectory dataDirectory_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<World> world_;
    std::vector<std::string> loadedScenes_;
    bool sceneLoadFailed_ = false;
    Connection loadedSubscription_;
    uint64_t seed_ = 0;
    bool shutDown_ = false;
};

}  // namespace Engine
