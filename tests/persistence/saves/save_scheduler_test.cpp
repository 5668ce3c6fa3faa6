/*
 * Drives SaveScheduler by hand, with a saver and a worker that only count what they are given.
 * ScheduleSave records a request, and LateTick turns the requests since the last tick into at most
 * one document and one commit, if the shared SaveContext allows it. A fresh context is blocked by
 * Initial, so a test that expects a write lifts that blocker first.
 */
#include "persistence/saves/save_scheduler.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "persistence/saves/save_context.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/save_worker.h"
#include "persistence/saves/saver.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using namespace Thornvale::Saves;

class CountingSaver final : public ISaver {
public:
    int created = 0;
    bool fail = false;
    bool LoadFromSaves(const SaveData&) override { return true; }
    std::shared_ptr<SaveData> CreateSave() override {
        // Throws before counting, so created holds finished documents only.
        if (fail) throw SaveError("Null came from SaveTests::Broken");
        ++created;
        return std::make_shared<LocalSaveData>(std::make_shared<SaveModel>(
            SerializationHeader(Engine::DateTime(), 1), SaveModel::Components{}, 1));
    }
};

class CountingWorker final : public ISaveWorker {
public:
    int writes = 0;  // commits with a document
    int flushes = 0;
    std::vector<std::string> files;  // the text of every file committed, in order
    void Write(std::shared_ptr<SaveData> save) override { Commit(std::move(save), {}); }
    // A null save is a commit of files alone: writes stays put while files still grows. What is
    // kept is the file name without its folder, so a test can compare with prefs.json whatever the
    // temporary path.
    void Commit(std::shared_ptr<SaveData> save, std::vector<CommitFile> changed) override {
        if (save) ++writes;
        for (const CommitFile& file : changed) files.push_back(file.path.filename().string());
    }
    void Flush() override { ++flushes; }
};

class SaveSchedulerTest : public ::testing::Test {
protected:
    std::shared_ptr<SaveContext> context_ = std::make_shared<SaveContext>();
    std::shared_ptr<CountingWorker> worker_ = std::make_shared<CountingWorker>();
    std::shared_ptr<CountingSaver> saver_ = std::make_shared<CountingSaver>();
    // Declared last because it is built from the three members above, and members are initialised
    // in declaration order.
    SaveScheduler scheduler_{context_, worker_, saver_};

    void Unblock() { context_->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial); }
};

TEST_F(SaveSchedulerTest, RequestsOfOneFrameBecomeOneSave) {
    Unblock();
    for (int i = 0; i < 10; ++i) scheduler_.ScheduleSave();
    scheduler_.LateTick();
    EXPECT_EQ(worker_->writes, 1);
    EXPECT_EQ(saver_->created, 1);
    scheduler_.LateTick();
    EXPECT_EQ(worker_->writes, 1) << "nothing asked for in the next frame";
    scheduler_.ScheduleSave();
    scheduler_.LateTick();
    EXPECT_EQ(worker_->writes, 2);
}

TEST_F(SaveSchedulerTest, ABlockedRequestIsDroppedWithAWarningNamingTheBlockers) {
    Engine::LogCapture capture;
    scheduler_.ScheduleSave();
    scheduler_.LateTick();
    EXPECT_EQ(worker_->writes, 0);
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning),
              std::vector<std::string>{"Save was not performed - Initial"});
    // Lifting the blocker after the tick shows that the refusal was final: only a new ScheduleSave
    // could bring a write.
    Unblock();
    scheduler_.LateTick();
    EXPECT_EQ(worker_->writes, 0) << "the dropped request is not kept";

    capture.Clear();
    // Blockers are counted per disable, not kept as a set: two disables need two enables. After
    // one enable the warning still names Tutorial once, and after the second the save goes
    // through.
    context_->ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Tutorial);
    context_->ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Tutorial);
    scheduler_.ScheduleSave();
    scheduler_.LateTick();
    context_->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Tutorial);
    scheduler_.ScheduleSave();
    scheduler_.LateTick();
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Save was not performed - Tutorial,Tutorial",
                                        "Save was not performed - Tutorial"}));
    context_->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Tutorial);
    scheduler_.ScheduleSave();
    scheduler_.LateTick();
    EXPECT_EQ(worker_->writes, 1);
}

TEST_F(SaveSchedulerTest, ADocumentThatCannotBeBuiltWritesNothing) {
    Unblock();
    saver_->fail = true;
    Engine::LogCapture capture;
    scheduler_.ScheduleSave();
    scheduler_.LateTick();
    EXPECT_EQ(worker_->writes, 0);
    // The SaveError is logged rather than thrown out of LateTick, so the frame loop survives a
    // record that cannot be built.
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "Null came from SaveTests::Broken"));
    saver_->fail = false;
    scheduler_.ScheduleSave();
    scheduler_.LateTick();
    EXPECT_EQ(worker_->writes, 1) << "the next request writes again";
}

// The preferences a frame changed go with its save, wait while saving is blocked, and are flushed
// when the game loses the focus and at quit (then even while blocked).
TEST(SaveSchedulerWithPrefs, AFramesPreferencesGoWithItsSaveAndWaitWhileBlocked) {
    Engine::Testing::TempDirectory dir;
    Engine::World world;
    auto prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    auto context = std::make_shared<SaveContext>();
    auto worker = std::make_shared<CountingWorker>();
    SaveScheduler scheduler(context, worker, std::make_shared<CountingSaver>(), prefs, &world);
    // Handing the preferences to a scheduler defers them: from here Save() leaves the file alone
    // and the scheduler passes the change to the worker.
    EXPECT_TRUE(prefs->savesDeferred());

    prefs->SetInt("G_PlayerMoney", 10);
    prefs->Save();
    scheduler.LateTick();
    EXPECT_TRUE(worker->files.empty()) << "blocked: the wallet waits with the save";
    // CountingWorker writes no files, so a file here could come only from Prefs itself.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));

    context->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    scheduler.ScheduleSave();
    scheduler.LateTick();
    EXPECT_EQ(worker->writes, 1);
    EXPECT_EQ(worker->files, std::vector<std::string>{"prefs.json"}) << "one commit with the save";
    scheduler.LateTick();
    EXPECT_EQ(worker->files.size(), 1u) << "nothing changed since";

    world.SendApplicationFocus(false);
    EXPECT_EQ(worker->flushes, 1);
    // Blocked again, with a change for which Save() is not called: quit must still commit it,
    // taking files from 1 to 2, and flush once more after the flush at focus loss.
    context->ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Debug);
    prefs->SetInt("G_PlayerMoney", 20);
    world.SendApplicationQuit();
    EXPECT_EQ(worker->flushes, 2);
    EXPECT_EQ(worker->files.size(), 2u) << "quit writes the preferences even while blocked";
}

}  // namespace
