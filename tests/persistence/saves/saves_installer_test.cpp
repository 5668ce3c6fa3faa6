/*
 * Runs the whole save path the way a game does: a SaveWorld starts the container, the start-up
 * steps apply the stored save, a frame turns component changes into a save, and the flush puts it
 * in save.dat in a temporary folder. Tests that need a restart build a second world over the same
 * folder, so the files there are what carries state between runs. RunStartupSaveSteps has to come
 * before any change that is meant to be written, because saving stays blocked until then.
 */
#include "persistence/saves/saves_installer.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "persistence/saves/bson_codec.h"
#include "persistence/saves/save_worker.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// The container hands out the interface, while the tests count writes on the concrete worker. The
// cast gives null if another implementation is bound.
std::shared_ptr<SaveWorker> WorkerOf(SaveTests::SaveWorld& world) {
    return std::dynamic_pointer_cast<SaveWorker>(world.container().Resolve<ISaveWorker>());
}

TEST(SavesInstaller, ARunWritesTheSaveFileAndTheNextRunLoadsIt) {
    SaveTests::TempDir data;
    Engine::DateTime savedAt;
    {
        // The inner scope destroys this world before the file is read, so the second run can learn
        // the state only from the folder.
        SaveTests::SaveWorld first({.dataDir = data.path()});
        first.RunStartupSaveSteps();
        EXPECT_EQ(first.wallet().trace.prepared, 1) << "no file yet: a fresh start";
        first.wallet().SetCoins(1234);
        first.wallet().mutableState().LastClaim =
            Engine::DateTime(2025, 1, 1, 0, 0, 0, 250, Engine::DateTimeKind::Utc);
        first.FrameAndFlush();
        // Read after the frame that made the save, so it is an upper bound for the stamp in the
        // file, not necessarily the same instant.
        savedAt = Engine::DateTime(first.clock().UtcNowTicks(), Engine::DateTimeKind::Utc);
    }

    // The file: IV, then whole AES blocks of one BSON document.
    const Bytes file = SaveTests::ReadFile(data / "save.dat");
    ASSERT_GE(file.size(), 32u);
    EXPECT_EQ((file.size() - 16) % 16, 0u);
    const Bytes bson = SaveTests::DecryptWithTestKey(file);
    // The padding always adds between 1 and 16 bytes, so a document that already fills its blocks
    // gets one more. For 100 bytes, 100 / 16 + 1 = 7 blocks, or 112 bytes, and 128 with the IV; 96
    // bytes also give 7 blocks.
    EXPECT_EQ(file.size(), 16 + (bson.size() / 16 + 1) * 16);
    const SaveValue doc = BsonCodec::Read(bson);
    ASSERT_EQ(doc.members().size(), 3u);
    EXPECT_EQ(doc.members()[0].first, "header");
    EXPECT_EQ(doc.members()[1].first, "Economy");
    EXPECT_EQ(doc.members()[2].first, "Heroes");
    EXPECT_EQ(*doc.Find("header")->Find("serializationVersion"), SaveValue::Int32(1));
    EXPECT_EQ(doc.Find("header")->Find("saveDate")->kind(), SaveValue::Kind::Date);
    // Gems is three times the 1234 coins set above, so the file holds the state as it was after
    // SetCoins.
    EXPECT_EQ(*doc.Find("Economy")->Find("Gems"), SaveValue::Int64(3702));
    EXPECT_EQ(*doc.Find("Economy")->Find("Favourite"), SaveValue::String("Gold"));
    EXPECT_FALSE(fs::exists(data / "save.dat.bak"));
    EXPECT_FALSE(fs::exists(data / "save.dat.tmp"));

    // This start time is 2025-01-01 01:00 UTC, late enough for the checks below to see more than
    // 59 minutes since the first run's save.
    SaveTests::SaveWorld second(
        {.dataDir = data.path(),
         .startUtcTicks = Engine::kUnixEpochTicks + 1'735'693'200LL * Engine::kTicksPerSecond});
    second.RunStartupSaveSteps();
    EXPECT_EQ(second.wallet().coins(), 1234);
    EXPECT_EQ(second.wallet().state().LastClaim,
              Engine::DateTime(2025, 1, 1, 0, 0, 0, 250, Engine::DateTimeKind::Utc));
    EXPECT_EQ(second.wallet().trace.deserialized, 1);
    EXPECT_EQ(second.wallet().trace.postLoads, 1);
    EXPECT_EQ(second.heroes().trace.postLoads, 1);
    EXPECT_EQ(second.onPostLoadSignals(), 1);
    // The stamp is checked as a range, above savedAt minus one second and up to savedAt, because a
    // BSON date keeps only milliseconds and loses the finer ticks.
    EXPECT_LE(second.wallet().trace.lastSaveTime, savedAt);
    EXPECT_GT(second.wallet().trace.lastSaveTime, savedAt - Engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(second.wallet().trace.lastSaveTime.Ticks() % 10'000, 0) << "whole milliseconds";
    const Engine::TimeSpan expected =
        Engine::DateTime(second.clock().UtcNowTicks()) - second.wallet().trace.lastSaveTime;
    EXPECT_GT(second.wallet().trace.timeSinceSave, Engine::TimeSpan::FromMinutes(59));
    // The clock is read after the start-up steps and may have moved on since the duration was
    // measured, so this is an upper bound and not an equality.
    EXPECT_LE(second.wallet().trace.timeSinceSave, expected);
}

TEST(SavesInstaller, RegistersTheSaveTypesWhenTheContainerStarts) {
    SaveTests::TempDir data;
    // The capture has to exist before the world, since the registration lines are logged while the
    // world is being constructed.
    Engine::LogCapture capture;
    SaveTests::SaveWorld world({.dataDir = data.path()});
    EXPECT_TRUE(capture.Contains(
        Engine::LogLevel::Info,
        "Register saves:\nSaveTests::WalletData save are successfully registered\n"
        "SaveTests::HeroesData save are successfully registered\nSaveTests::LevelData save are "
        "successfully registered\n"));
}

TEST(SavesInstaller, NothingIsWrittenUntilSavingIsUnblocked) {
    SaveTests::TempDir data;
    SaveTests::SaveWorld world({.dataDir = data.path()});
    Engine::LogCapture capture;
    world.wallet().SetCoins(5);
    world.FrameAndFlush();
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "Save was not performed - Initial"));
    EXPECT_FALSE(fs::exists(data / "save.dat"));
    world.RunStartupSaveSteps();
    // A request refused while saving was blocked is not kept for later, so this frame writes
    // nothing. It takes the new change to 6 below to produce the file.
    world.FrameAndFlush();
    EXPECT_FALSE(fs::exists(data / "save.dat")) << "the blocked request was dropped";
    world.wallet().SetCoins(6);
    world.FrameAndFlush();
    EXPECT_TRUE(fs::exists(data / "save.dat"));
}

TEST(SavesInstaller, ManyChangesInOneFrameAreOneWrite) {
    SaveTests::TempDir data;
    SaveTests::SaveWorld world({.dataDir = data.path()});
    world.RunStartupSaveSteps();
    for (int i = 0; i < 10; ++i) world.wallet().SetCoins(i);
    world.FrameAndFlush();
    EXPECT_EQ(WorkerOf(world)->writtenCount(), 1u);
    // A frame without a change asks for no save, so the count stays at 1.
    world.FrameAndFlush();
    EXPECT_EQ(WorkerOf(world)->writtenCount(), 1u);
}

TEST(SavesInstaller, AComponentThatCannotTakeItsRecordLeavesAFreshStartAndTheFileAside) {
    SaveTests::TempDir data;
    {
        SaveTests::SaveWorld first({.dataDir = data.path()});
        first.RunStartupSaveSteps();
        first.wallet().SetCoins(50);
        first.heroes().state.Selected = 9;
        first.FrameAndFlush();
    }
    const Bytes stored = SaveTests::ReadFile(data / "save.dat");

    SaveTests::SaveWorld second({.dataDir = data.path()});
    // Has to be set after construction and before the start-up steps, which are what apply the
    // records; 50 matches the coins the first run stored.
    second.wallet().failOnCoins = 50;
    Engine::LogCapture capture;
    second.RunStartupSaveSteps();
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Critical error occured during save applying"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Could not insert into SaveTests::WalletSave"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "[WaitAndApplySaveCommand] The stored save is kept as save.dat.failed"));
    EXPECT_EQ(SaveTests::ReadFile(data / "save.dat.failed"), stored);
    EXPECT_EQ(second.wallet().coins(), 7) << "fresh, not half-loaded";
    EXPECT_EQ(second.heroes().state.Selected, -1) << "a later component is fresh too";
    EXPECT_EQ(second.heroes().trace.postLoads, 1);
    EXPECT_EQ(second.onPostLoadSignals(), 1);

    // Saving opens: the fresh state is written, the stored save survives as the failed copy.
    second.wallet().SetCoins(1);
    second.FrameAndFlush();
    // A second save makes sure that replacing a file this run wrote itself leaves the failed copy
    // alone too.
    second.wallet().SetCoins(2);
    second.FrameAndFlush();
    EXPECT_EQ(SaveTests::ReadFile(data / "save.dat.failed"), stored);
}

}  // namespace
