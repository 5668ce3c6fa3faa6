#pragma once
// A game with only the save machinery and the records a test binds, reading and writing one data
// folder: enough to see a record written, read back on the next start, or started fresh.
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/project_context.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "persistence/saves/saves_installer.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/di/lambda_installer.h"
#include "tests/persistence/saves/save_pump.h"

namespace SaveTesting {

class SavesOnlyGame {
public:
    // `bind` adds the records (and whatever they need) next to the data folder and the prefs.
    SavesOnlyGame(const std::filesystem::path& dataDir, const std::filesystem::path& assets,
                  std::function<void(Engine::DiContainer&)> bind) {
        Engine::WorldOptions options;
        options.clock = std::make_shared<Engine::VirtualClock>(Engine::kUnixEpochTicks +
                                                               1'735'689'600LL * Engine::kTicksPerSecond);
        world_ = std::make_unique<Engine::World>(options);
        world_->GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets);
        context_ = std::make_unique<Engine::ProjectContext>(*world_);
        context_->AddInstaller<Thornvale::Saves::SavesInstaller>();
        context_->AddInstaller<DiTesting::LambdaInstaller>([dataDir,
                                                            bind = std::move(bind)](Engine::DiContainer& c) {
            auto directory = Engine::DataDirectory::Open({dataDir, Engine::DataDirectorySource::Override});
            c.Bind<Engine::DataDirectory>().FromInstance(std::make_shared<Engine::DataDirectory>(*directory));
            c.Bind<Engine::Prefs>().FromInstance(std::make_shared<Engine::Prefs>(dataDir / "prefs.json"));
            bind(c);
        });
        context_->Run();
        started = StartSaves(*world_, context_->container(), 200);
    }
    virtual ~SavesOnlyGame() {
        SaveTesting::WaitForWrites(*world_, context_->container(), 200);
        context_.reset();
        world_.reset();
    }
    SavesOnlyGame(const SavesOnlyGame&) = delete;
    SavesOnlyGame& operator=(const SavesOnlyGame&) = delete;

    bool WaitForWrites() { return SaveTesting::WaitForWrites(*world_, context_->container(), 200); }
    Engine::DiContainer& container() { return context_->container(); }
    Engine::World& world() { return *world_; }

    bool started = false;

private:
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::ProjectContext> context_;
};

// A player folder and an asset folder holding the save's key and version.
struct SaveFolders {
    SaveFolders() {
        std::filesystem::create_directories(data.path() / "player");
        assets.Write(
            "Settings/SaveEncryptionSettings.json",
            R"({"KeyData": "000102030405060708090a0b0c0d0e0f101112131415161718191a", "Sgs": "a0a1a2a3a4a5a6a7"})");
        assets.Write("Settings/SerializationVersion.json", R"({"currentVersion": 1, "minimumVersion": 1})");
    }
    std::filesystem::path player() const { return data.path() / "player"; }
    TestSupport::TempAssetDir data;
    TestSupport::TempAssetDir assets;
};

}  // namespace SaveTesting
