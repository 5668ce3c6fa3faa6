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
#include "tests/persistence/saves/saves_only_game.h"

namespace {

using Thornvale::Bowfolk::HeroCage::Save::HeroCageSave;
using Thornvale::Bowfolk::HeroCage::Save::HeroCageSaveData;

// The save machinery and the cage's record over one data folder.
class CageSaveGame final : public SaveTesting::SavesOnlyGame {
public:
    CageSaveGame(const std::filesystem::path& dataDir, const std::filesystem::path& assets)
        : SavesOnlyGame(dataDir, assets,
                        [](Engine::DiContainer& c) { Thornvale::Bowfolk::HeroCage::BindHeroCageSave(c); }) {
        save = container().Resolve<HeroCageSave>();
    }
    ~CageSaveGame() override {
        WaitForWrites();
        save.reset();
    }

    std::shared_ptr<HeroCageSave> save;
};

using Folders = SaveTesting::SaveFolders;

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
    // Handed to the save as it is, and never changed after: a change makes a new record.
    const auto handed = save.Serialize();
    EXPECT_EQ(save.Serialize(), handed);
    save.SetKeysCollected(5);
    EXPECT_EQ(handed->KeysCollected, 4);
    EXPECT_EQ(save.Serialize()->KeysCollected, 5);
    save.Deserialize(nullptr, {});
    EXPECT_EQ(save.KeysCollected(), 0);
    EXPECT_FALSE(save.WasIntroduced());
}

}  // namespace
