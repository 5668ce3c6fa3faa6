// The update prompt's record in the save document: its keys, unset versions left out, and the
// record kept across a restart; the first check after a fresh install counts as the first launch once.
#include "meta/force_update/force_update_save.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

#include "engine/di/di_container.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"
#include "meta/force_update/force_update_installer.h"
#include "tests/persistence/saves/saves_only_game.h"

namespace {

using Thornvale::ForceUpdate::ForceUpdateSave;
using Thornvale::ForceUpdate::ForceUpdateSaveData;

// The save machinery and the update module over one data folder.
class UpdateSaveGame final : public SaveTesting::SavesOnlyGame {
public:
    // The base class starts the game with the update module installed through the callback. The
    // record can be resolved only in the body, once the base is complete.
    UpdateSaveGame(const std::filesystem::path& dataDir, const std::filesystem::path& assets)
        : SavesOnlyGame(dataDir, assets, [](Engine::DiContainer& c) {
              Thornvale::ForceUpdate::ForceUpdateInstaller::BattlePassSceneInstaller().InstallBindings(c);
          }) {
        save = container().Resolve<ForceUpdateSave>();
    }
    // Runs ahead of the base class's destructor: the writes are waited for and the record is let
    // go while the game still stands, so another game can then be started over the same folder.
    ~UpdateSaveGame() override {
        WaitForWrites();
        save.reset();
    }

    std::shared_ptr<ForceUpdateSave> save;
};

// The same Visit fills the fields when given a reader, so it needs an object it may change. The
// copy lets callers pass a const record.
Engine::Json Written(const ForceUpdateSaveData& data) {
    Engine::JsonWriter writer;
    ForceUpdateSaveData copy = data;
    copy.Visit(writer);
    return writer.document();
}

TEST(ForceUpdateSave, TheRecordIsItsFourValuesByNameWithUnsetVersionsLeftOut) {
    EXPECT_EQ(ForceUpdateSaveData::kSaveKey, "ForceUpdateSaveData");
    ForceUpdateSave save;
    // Unset versions have no key at all, whereas the two times are written even at 0.
    EXPECT_EQ(Written(*save.Serialize()),
              Engine::Json::parse(R"({"LastPromptShownTimeTicks": 0, "FirstLaunchTimeTicks": 0})"));
    save.UseClock([] { return 42LL; });
    // With the clock at 42, the claim turns the pending 1.5 into the rewarded version and the
    // second prompt makes 1.6 pending, so all four values are present and both times read 42.
    save.MarkPromptShown("1.5");
    save.MarkRewardClaimed();
    save.MarkPromptShown("1.6");
    save.EnsureFirstLaunchTimeSet();
    EXPECT_EQ(Written(*save.Serialize()), Engine::Json::parse(R"({"PendingTargetVersion": "1.6",
        "RewardedTargetVersion": "1.5", "LastPromptShownTimeTicks": 42, "FirstLaunchTimeTicks": 42})"));
}

TEST(ForceUpdateSave, WrittenReadAndWrittenAgainGivesTheSameText) {
    ForceUpdateSaveData data;
    data.PendingTargetVersion = "1.6";
    data.RewardedTargetVersion = "";
    data.LastPromptShownTimeTicks = 638'712'864'000'000'000LL;
    // Too large for a double to hold exactly: doubles of this size lie 128 apart, so the final 1
    // would be lost if the number went through one. The round trip therefore also shows that ticks
    // stay 64-bit integers.
    data.FirstLaunchTimeTicks = 638'700'000'000'000'001LL;
    const Engine::Json first = Written(data);
    ForceUpdateSaveData read;
    Engine::JsonReader reader(first);
    read.Visit(reader);
    EXPECT_EQ(read.RewardedTargetVersion, "") << "an empty version is kept apart from an unset one";
    EXPECT_EQ(Written(read).dump(), first.dump());
}

TEST(ForceUpdateSave, WhatIsWrittenIsACopyTheGameGoesOnChanging) {
    ForceUpdateSave save;
    save.SetPendingTargetVersion("1.1");
    // Serialize hands out a shared record and gives the same one again while nothing changes. The
    // next change goes into a new object, so a record being written stays as it was, here at 1.1.
    const auto written = save.Serialize();
    EXPECT_EQ(save.Serialize(), written) << "unchanged: the same record again, no copy";
    save.SetPendingTargetVersion("1.2");
    EXPECT_EQ(written->PendingTargetVersion, "1.1");
    EXPECT_EQ(save.Serialize()->PendingTargetVersion, "1.2");
}

TEST(ForceUpdateSave, ARecordOfTheWrongShapeKeepsWhatReadsAndNoRecordStartsFresh) {
    ForceUpdateSaveData data;
    // Each value is read on its own: null, a number in place of text and text in place of a number
    // fall back to their defaults, and the 99 after them is still read.
    const Engine::Json document = Engine::Json::parse(
        R"({"PendingTargetVersion": null, "RewardedTargetVersion": 7, "LastPromptShownTimeTicks": "x",
            "FirstLaunchTimeTicks": 99})");
    Engine::JsonReader reader(document);
    data.Visit(reader);
    EXPECT_FALSE(data.PendingTargetVersion.has_value());
    // Accepts an unset version as well as an empty one, since both mean that no version was
    // rewarded.
    EXPECT_EQ(data.RewardedTargetVersion.value_or(""), "") << "a number is no version: read as none";
    EXPECT_EQ(data.LastPromptShownTimeTicks, 0);
    EXPECT_EQ(data.FirstLaunchTimeTicks, 99);

    ForceUpdateSave save;
    save.SetPendingTargetVersion("2");
    // A null record stands for no saved data. It replaces what was there, so the pending "2" does
    // not linger.
    save.Deserialize(nullptr, {});
    EXPECT_FALSE(save.PendingTargetVersion().has_value());
    EXPECT_EQ(save.Data().FirstLaunchTimeTicks, 0);
}

TEST(ForceUpdateSave, AFreshStartKeepsItsFirstLaunchAndTheRecordSurvivesARestart) {
    SaveTesting::SaveFolders folders;
    int64_t firstLaunch = 0;
    {
        // The first game lives in a scope of its own, so it is fully shut down before the second
        // one opens the same folders.
        UpdateSaveGame game(folders.player(), folders.assets.path());
        ASSERT_TRUE(game.started);
        // A time of 0 means not recorded yet. EnsureFirstLaunchTimeSet returns true only for the
        // call that fills it in.
        EXPECT_EQ(game.save->Data().FirstLaunchTimeTicks, 0) << "nothing has checked yet";
        EXPECT_TRUE(game.save->EnsureFirstLaunchTimeSet()) << "the first check is the first launch";
        firstLaunch = game.save->Data().FirstLaunchTimeTicks;
        EXPECT_GT(firstLaunch, 0) << "recorded on the game's UTC clock";
        EXPECT_FALSE(game.save->EnsureFirstLaunchTimeSet());
        game.save->MarkPromptShown("1.5");
        game.save->MarkRewardClaimed();
        game.save->MarkPromptShown("1.7");
        // Checks that the writes finished, as the restart below can only find what has reached the
        // folder.
        ASSERT_TRUE(game.WaitForWrites());
    }
    UpdateSaveGame next(folders.player(), folders.assets.path());
    ASSERT_TRUE(next.started);
    EXPECT_EQ(next.save->Data().FirstLaunchTimeTicks, firstLaunch);
    EXPECT_FALSE(next.save->EnsureFirstLaunchTimeSet()) << "a later start is not the first launch";
    EXPECT_EQ(next.save->PendingTargetVersion(), "1.7");
    EXPECT_EQ(next.save->RewardedTargetVersion(), "1.5");
    // This game runs on a real clock, so the time can only be checked for being set.
    EXPECT_GT(next.save->Data().LastPromptShownTimeTicks, 0);
}

}  // namespace
