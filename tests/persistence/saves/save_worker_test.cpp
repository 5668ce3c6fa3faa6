#include "persistence/saves/save_worker.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/io/commit_journal.h"
#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "persistence/saves/save_error.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using namespace Thornvale::Saves;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// The save "file" of a folder: each write is recorded and put there, unless told to fail.
class FolderWriter final : public ISaveIoWriter {
public:
    explicit FolderWriter(fs::path file) : file_(std::move(file)) {}
    std::vector<Bytes> written;
    bool failing = false;
    Engine::Task<bool> Write(Engine::Bytes data, std::string_view) override {
        return Engine::Task<bool>::FromResult(WriteNow(data));
    }
    bool WriteNow(std::span<const uint8_t> data) override {
        written.emplace_back(data.begin(), data.end());
        if (failing) {
            Engine::Log::Error("[FolderWriter] injected failure");
            return false;
        }
        return Engine::FileSystem::WriteAllBytesAtomic(file_, data).ok();
    }
    fs::path Location() const override { return file_; }

private:
    fs::path file_;
};

// Each document packs to one byte: its format version, which the test numbers them by.
std::shared_ptr<SaveData> Save(int32_t number) {
    return std::make_shared<LocalSaveData>(std::make_shared<SaveModel>(
        SerializationHeader(Engine::DateTime(), number), SaveModel::Components{}, number));
}
PackedSave Pack(const SaveModel& model) {
    if (model.Header().Version() < 0) throw SaveError("no key");
    return PackedSave(Bytes{static_cast<uint8_t>(model.Header().Version())});
}

std::string Read(const fs::path& file) {
    Engine::IoValue<std::string> read = Engine::FileSystem::ReadAllText(file);
    return read ? read.value() : "<none>";
}

class SaveWorkerTest : public ::testing::Test {
protected:
    Engine::Testing::TempDirectory dir_;
    fs::path prefsFile_ = dir_.path() / "prefs.json";
    fs::path saveFile_ = dir_.path() / "save.dat";
    std::shared_ptr<FolderWriter> writer_ = std::make_shared<FolderWriter>(saveFile_);
    Engine::CommitJournal journal_{dir_.path()};
    // No pool: the commits wait for Flush, so the test sees how a backlog is written.
    SaveWorker worker_{writer_, &Pack, nullptr, journal_};

    std::vector<CommitFile> Prefs(std::string text) { return {{prefsFile_, std::move(text), {}}}; }
};

TEST_F(SaveWorkerTest, ABacklogIsWrittenAsTheNewestDocumentAndTheNewestOfEachFile) {
    std::vector<std::string> steps;
    worker_.SetWriteObserver([&](uint64_t snapshot, bool finished) {
        steps.push_back((finished ? "done " : "start ") + std::to_string(snapshot) +
                        (Engine::FileSystem::Exists(journal_.path()) ? " journal" : ""));
    });
    worker_.Commit(Save(1), Prefs("a"));
    worker_.Commit(nullptr, Prefs("b"));
    worker_.Commit(Save(3), {});
    EXPECT_EQ(worker_.pendingCount(), 3u);
    EXPECT_TRUE(writer_->written.empty());
    worker_.Flush();
    EXPECT_EQ(writer_->written, (std::vector<Bytes>{{3}})) << "document 1 is replaced by 3";
    EXPECT_EQ(Read(prefsFile_), "b");
    EXPECT_EQ(worker_.droppedCount(), 1u);
    EXPECT_EQ(worker_.writtenCount(), 1u);
    EXPECT_EQ(worker_.pendingCount(), 0u);
    // Two files changed together, so they went through the journal, which is gone once both are in.
    EXPECT_EQ(steps, (std::vector<std::string>{"start 3", "done 3"}));
    EXPECT_FALSE(fs::exists(journal_.path()));

    // One file alone needs no journal; nothing to write is no commit at all.
    worker_.Commit(nullptr, Prefs("c"));
    worker_.Commit(nullptr, {});
    worker_.Flush();
    EXPECT_EQ(Read(prefsFile_), "c");
    EXPECT_EQ(writer_->written.size(), 1u);
}

TEST_F(SaveWorkerTest, ACommitCutShortIsCompletedByTheNextStartAndNeverOutlivesANewerOne) {
    Engine::LogCapture capture;
    writer_->failing = true;
    worker_.Commit(Save(7), Prefs("paid"));
    worker_.Flush();
    EXPECT_EQ(Read(prefsFile_), "paid");
    EXPECT_EQ(Read(saveFile_), "<none>");
    ASSERT_TRUE(fs::exists(journal_.path())) << "the commit's journal stays while the save is missing";
    {
        // A start now (the process stopped here) puts the whole commit in place.
        Engine::Testing::TempDirectory copy;
        for (const char* name : {"prefs.json", "commit.journal"})
            fs::copy(dir_.path() / name, copy.path() / name);
        EXPECT_EQ(Engine::CommitJournal(copy.path()).Recover(), Engine::CommitJournal::Recovery::Completed);
        EXPECT_EQ(Read(copy.path() / "save.dat"), std::string(1, '\x07'));
        EXPECT_EQ(Read(copy.path() / "prefs.json"), "paid");
        EXPECT_FALSE(fs::exists(copy.path() / "commit.journal"));
    }
    // The run goes on: the next commit, of one file only, still goes through the journal (and
    // retries the save), so the old journal cannot take the files back later.
    writer_->failing = false;
    worker_.Commit(nullptr, Prefs("spent"));
    worker_.Flush();
    EXPECT_EQ(Read(prefsFile_), "spent");
    EXPECT_EQ(Read(saveFile_), std::string(1, '\x07'));
    EXPECT_FALSE(fs::exists(journal_.path()));
    EXPECT_EQ(Engine::CommitJournal(dir_.path()).Recover(), Engine::CommitJournal::Recovery::None);
}

TEST_F(SaveWorkerTest, ADocumentThatDoesNotConvertIsLoggedAndItsFilesStillGo) {
    Engine::LogCapture capture;
    worker_.Commit(Save(-1), Prefs("earned"));
    worker_.Flush();
    EXPECT_TRUE(writer_->written.empty());
    EXPECT_EQ(Read(prefsFile_), "earned");
    EXPECT_TRUE(
        capture.ContainsFragment(Engine::LogLevel::Error, "[SaveWorker] The save could not be converted"));
    worker_.Write(std::make_shared<InitialSaveData>());
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "without a document"));
    EXPECT_EQ(worker_.pendingCount(), 0u);
}

TEST(SaveWorkerOnThePool, TheFrameThreadNeverWaitsForTheDisk) {
    Engine::Testing::TempDirectory dir;
    Engine::World world;
    auto& workers = world.GetOrCreateSystem<Engine::WorkerPool>();
    auto writer = std::make_shared<FolderWriter>(dir.path() / "save.dat");
    SaveWorker worker(writer, &Pack, &workers, Engine::CommitJournal(dir.path()));
    const uint64_t syncsBefore = Engine::FileSystem::SyncsOnThisThread();
    for (int frame = 1; frame <= 5; ++frame) {
        worker.Commit(Save(frame), {{dir.path() / "prefs.json", std::to_string(frame), {}}});
        world.Frame();
    }
    workers.WaitIdle();
    EXPECT_EQ(Engine::FileSystem::SyncsOnThisThread(), syncsBefore);
    EXPECT_EQ(worker.pendingCount(), 0u);
    EXPECT_EQ(Read(dir.path() / "prefs.json"), "5");
    EXPECT_EQ(Read(dir.path() / "save.dat"), std::string(1, '\x05'));
}

}  // namespace
