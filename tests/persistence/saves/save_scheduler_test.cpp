#include "persistence/saves/save_scheduler.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "persistence/saves/save_context.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/save_worker.h"
#include "persistence/saves/saver.h"

namespace {

using namespace Thornvale::Saves;

class CountingSaver final : public ISaver {
public:
    int created = 0;
    bool fail = false;
    bool LoadFromSaves(const SaveData&) override { return true; }
    std::shared_ptr<SaveData> CreateSave() override {
        if (fail) throw SaveError("Null came from SaveTests::Broken");
        ++created;
        return std::make_shared<LocalSaveData>(std::make_shared<SaveModel>(
            SerializationHeader(Engine::DateTime(), 1), SaveModel::Components{}, 1));
    }
};

class CountingWorker final : public ISaveWorker {
public:
    int writes = 0;
    void Write(std::shared_ptr<SaveData>) override { ++writes; }
};

class SaveSchedulerTest : public ::testing::Test {
protected:
    std::shared_ptr<SaveContext> context_ = std::make_shared<SaveContext>();
    std::shared_ptr<CountingWorker> worker_ = std::make_shared<CountingWorker>();
    std::shared_ptr<CountingSaver> saver_ = std::make_shared<CountingSaver>();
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
    Unblock();
    scheduler_.LateTick();
    EXPECT_EQ(worker_->writes, 0) << "the dropped request is not kept";

    capture.Clear();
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
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "Null came from SaveTests::Broken"));
    saver_->fail = false;
    scheduler_.ScheduleSave();
    scheduler_.LateTick();
    EXPECT_EQ(worker_->writes, 1) << "the next request writes again";
}

}  // namespace
