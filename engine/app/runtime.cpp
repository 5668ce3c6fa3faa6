#include "engine/app/runtime.h"

namespace Engine {

std::unique_ptr<Runtime> Runtime::Start(RuntimeOptions options) {
    Log::SetMinimumLevel(options.logLevel);
    auto choice = DataDirectory::Resolve(DataDirectory::InputsFromEnvironment(options.dataDirOverride));
    auto dir = DataDirectory::Open(choice);
    if (!dir) {
        Log::Error("[Runtime] Cannot use the data directory {}", choice.path.string());
        return nullptr;
    }
    return std::unique_ptr<Runtime>(new Runtime(std::move(options), std::move(*dir)));
}

Runtime::Runtime(RuntimeOptions options, DataDirectory dataDirectory)
    : options_(std::move(options)), dataDirectory_(std::move(dataDirectory)) {
    if (options_.logToFile) Log::OpenFile(dataDirectory_.PathOf("bowfolk.log").string());
    prefs_ = std::make_unique<Prefs>(dataDirectory_.prefsFile());

    WorldOptions worldOptions;
    if (options_.headless) {
        const int64_t start = options_.virtualStartUtcTicks ? *options_.virtualStartUtcTicks : RealClock().UtcNowTicks();
        worldOptions.clock = std::make_shared<VirtualClock>(start, options_.virtualZoneOffsetSeconds);
        worldOptions.fixedFrameDelta = true;
        worldOptions.frameDelta = options_.frameDelta;
    } else {
        worldOptions.clock = std::make_shared<RealClock>();
        worldOptions.fixedFrameDelta = false;
    }
    // Without a seed the run takes one from the device clock, so it varies per run.
    seed_ = options_.seed ? *options_.seed : Random::SeedFromClock(*worldOptions.clock);
    worldOptions.seed = seed_;
    world_ = std::make_unique<World>(std::move(worldOptions));
}

Runtime::~Runtime() {
    Shutdown();
    world_.reset();
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    world_->SendApplicationQuit();
    prefs_->Save();
    if (options_.logToFile) Log::CloseFile();
}

}  // namespace Engine
