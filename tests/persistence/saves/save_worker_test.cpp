#include "persistence/saves/save_worker.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/main_thread_queue.h"
#include "persistence/saves/save_error.h"

namespace {

using namespace Thornvale::Saves;
using Bytes = std::vector<uint8_t>;

// Records what reached the file, each write held until the test lets it finish.
class RecordingWriter final : public ISaveIoWriter {
public:
    std::vector<Bytes> started;
    std::vector<Engine::TaskCompletionSource<bool>> pending;
    bool holdWrites = false;
    Engine::Task<bool> Write(Engine::Bytes data, std::string_view) override {
        started.push_back(std::move(data));
        Engine::TaskCompletionSource<bool> done;
        if (!holdWrites) done.TrySetResult(true);
        pending.push_back(done);
        return done.task();
    }
};

// A conversion per snapshot that the test finishes in the order it likes.
class ManualPacking {
public:
    std::vector<Engine::TaskCompletionSource<PackedSave>> conversions;
    SaveWorker::PackFunction Function() {
        return [this](std::shared_ptr<const SaveModel>) {
            conversions.emplace_back();
            return conversions.back().task();
        };
    }
    void Finish(size_t snapshot) {
        conversions.at(snapshot - 1).TrySetResult(PackedSave(Bytes{static_cast<uint8_t>(snapshot)}));
    }
    void Fail(size_t snapshot) {
        conversions.at(snapshot - 1).TrySetException(std::make_exception_ptr(SaveError("no key")));
    }
};

std::shared_ptr<SaveData> AnySave() {
    return std::make_shared<LocalSaveData>(
        std::make_shared<SaveModel>(SerializationHeader(Engine::DateTime(), 1), SaveModel::Components{}, 1));
}

class SaveWorkerTest : public ::testing::Test {
protected:
    Engine::World world_;  // its main-thread queue makes this the main thread
    Engine::MainThreadQueue& queue_ = world_.GetOrCreateSystem<Engine::MainThreadQueue>();
    std::shared_ptr<RecordingWriter> writer_ = std::make_shared<RecordingWriter>();
    ManualPacking packing_;
    SaveWorker worker_{writer_, packing_.Function()};

    std::vector<Bytes> Written() const { return writer_->started; }
};

TEST_F(SaveWorkerTest, WritesSnapshotsInTheOrderTheyFinishConverting) {
    worker_.Write(AnySave());
    worker_.Write(AnySave());
    EXPECT_EQ(worker_.pendingCount(), 2u);
    packing_.Finish(1);
    packing_.Finish(2);
    EXPECT_EQ(Written(), (std::vector<Bytes>{{1}, {2}}));
    EXPECT_EQ(worker_.pendingCount(), 0u);
    EXPECT_EQ(worker_.writtenCount(), 2u);
}

TEST_F(SaveWorkerTest, AnOlderSnapshotFinishingLateIsNeverWritten) {
    for (int i = 0; i < 3; ++i) worker_.Write(AnySave());
    packing_.Finish(3);
    packing_.Finish(1);
    packing_.Finish(2);
    EXPECT_EQ(Written(), (std::vector<Bytes>{{3}}));
    EXPECT_EQ(worker_.droppedCount(), 2u);
    EXPECT_EQ(worker_.pendingCount(), 0u);
}

TEST_F(SaveWorkerTest, WritesOneAtATimeAndSkipsSnapshotsOvertakenWhileWaiting) {
    writer_->holdWrites = true;
    for (int i = 0; i < 4; ++i) worker_.Write(AnySave());
    packing_.Finish(1);  // writing 1 holds the lock
    packing_.Finish(2);
    packing_.Finish(3);
    EXPECT_EQ(Written(), (std::vector<Bytes>{{1}})) << "the next write waits for the lock";
    writer_->pending[0].TrySetResult(true);
    EXPECT_EQ(Written(), (std::vector<Bytes>{{1}, {3}})) << "2 was overtaken by 3 while it waited";
    packing_.Finish(4);
    EXPECT_EQ(Written().size(), 2u);
    writer_->pending[1].TrySetResult(false);  // a failed write still releases the lock
    EXPECT_EQ(Written(), (std::vector<Bytes>{{1}, {3}, {4}}));
    writer_->pending[2].TrySetResult(true);
    EXPECT_EQ(worker_.pendingCount(), 0u);
}

TEST_F(SaveWorkerTest, AConversionThatFailsIsLoggedAndWritesNothing) {
    Engine::LogCapture capture;
    worker_.Write(AnySave());
    packing_.Fail(1);
    EXPECT_TRUE(Written().empty());
    EXPECT_TRUE(
        capture.ContainsFragment(Engine::LogLevel::Error, "[SaveWorker] The save could not be converted"));
    EXPECT_EQ(worker_.pendingCount(), 0u);
    worker_.Write(std::make_shared<InitialSaveData>());
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "without a document"));
}

}  // namespace
