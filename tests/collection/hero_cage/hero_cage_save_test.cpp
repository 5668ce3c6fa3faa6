// The cage progress in the save document: written under its own key with its three values, kept
// across a restart, and a fresh start (no record at all) begins with no keys.
#include "collection/hero_cage/hero_cage_save.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

#include "collection/hero_cage/hero_cage_bindings.h"
#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/project_context.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_writer.h"
#include "persistence/saves/saves_installer.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/di/lambda_installer.h"
#include "tests/persistence/saves/save_pump.h"

namespace {

using Thornvale::Bowfolk::HeroCage::Save::HeroCageSave;
using Thornvale::Bowfolk::HeroCage::Save::HeroCageSaveData;

// A game with only the save machinery and the cage's record, reading and writing one folder.
class CageSaveGame {
public:
    CageSaveGame(const std::filesystem::path& dataDir, const std::filesystem::path& assets) {
        Engine::WorldOptions options;
        options.clock = std::make_shared<Engine::VirtualClock>(Engine::kUnixEpochTicks +
                                                               1'735'689'600LL * Engine::kTicksPerSecond);
        world_ = std::make_unique<Engine::World>(options);
        world_->GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets);
        context_ = std::make_unique<Engine::ProjectContext>(*world_);
        context_->AddInstaller<Thornvale::Saves::SavesInstaller>();
        context_->AddInstaller<DiTesting::LambdaInstaller>([dataDir](Engine::DiContainer& c) {
            auto directory = Engine::DataDirectory::Open({dataDir, Engine::DataDirectorySource::Override});
            c.Bind<Engine::DataDirectory>().FromInstance(std::make_shared<Engine::DataDirectory>(*directory));
            c.Bind<Engine::Prefs>().FromInstance(std::make_shared<Engine::Prefs>(dataDir / "prefs.json"));
            Thornvale::Bowfolk::HeroCage::BindHeroCageSave(c);
        });
        context_->Run();
        save = context_->container().Resolve<HeroCageSave>();
        started = SaveTesting::StartSaves(*world_, context_->container(), 200);
    }
    ~CageSaveGame() {
        SaveTesting::WaitForWrites(*world_, context_->container(), 200);
        save.reset();
        context_.reset();
        world_.reset();
    }
    bool WaitForWrites() { return SaveTesting::WaitForWrites(*world_, context_->container(), 200); }

    std::shared_ptr<HeroCageSave> save;
    bool started = false;

private:
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::ProjectContext> context_;
};

struct Folders {
    Folders() {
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

TEST(HeroCageSave, AFreshGameHoldsNothingAndTheProgressSurvivesARestart) {
    Folders folders;
    {
        CageSaveGame game(folders.player(), folders.assets.path());
        ASSERT_TRUE(game.started);
        EXPECT_EQ(game.save->KeysCollected(), 0);
        EXPECT_EQ(game.save->OpenedLocks(), 0);
        EXPECT_FALSE(game.save->WasIntroduced());
        game.save->SetKeysCollected(3);
        game.save->SetOpenedLocks(2);
        game.save->SetWasIntroduced(true);
        ASSERT_TRUE(game.WaitForWrites());
    }
    CageSaveGame next(folders.player(), folders.assets.path());
    ASSERT_TRUE(next.started);
    EXPECT_EQ(next.save->KeysCollected(), 3);
    EXPECT_EQ(next.save->OpenedLocks(), 2);
    EXPECT_TRUE(next.save->WasIntroduced());
}

TEST(HeroCageSave, TheRecordIsItsThreeValuesByName) {
    HeroCageSave save;
    save.SetKeysCollected(4);
    save.SetOpenedLocks(1);
    save.SetWasIntroduced(true);
    Engine::JsonWriter writer;
    save.Serialize()->Visit(writer);
    EXPECT_EQ(writer.document(),
              Engine::Json::parse(R"({"KeysCollected": 4, "OpenedLocks": 1, "WasIntroduced": true})"));
    EXPECT_EQ(HeroCageSaveData::kSaveKey, "HeroCage");
    save.Deserialize(nullptr, {});
    EXPECT_EQ(save.KeysCollected(), 0);
    EXPECT_FALSE(save.WasIntroduced());
}

}  // namespace
