#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/commit_journal.h"
#include "engine/routines/worker_pool.h"
#include "persistence/saves/local_save_worker.h"
#include "persistence/saves/save_data.h"
#include "persistence/saves/save_packer.h"
#include "persistence/saves/save_parser.h"

namespace Thornvale::Saves {

// A whole file that changes in the same commit as the save: the preferences, which hold the wallet.
struct CommitFile {
    std::filesystem::path path;
    std::string text;
    // Replaces the file with the text; called on the writer. Empty: an atomic replace.
    std::function<Engine::IoResult(const std::filesystem::path& path, std::string_view text)> write;
};

// Writes a save in the background.
class ISaveWorker {
public:
    virtual ~ISaveWorker() = default;
    // Starts writing the document and returns at once; failures are logged.
    virtual void Write(std::shared_ptr<SaveData> saveData) = 0;
    // Starts writing one commit and returns at once: the document (none when the save did not
    // change) and the files that changed with it. After a stop at any moment the disk holds all of a
    // commit or none of it; commits reach the disk in the order they were handed over.
    virtual void Commit(std::shared_ptr<SaveData> saveData, std::vector<CommitFile> files) = 0;
    // Returns once every commit handed over is on the disk (or has failed, with its line): at quit
    // and when the game loses the focus, the moments after which a stop must lose nothing.
    virtual void Flush() = 0;
};

// The file bytes of one converted snapshot. Move-only, so handing them from the worker to the
// main thread and on to the file never copies them.
struct PackedSave {
    Engine::Bytes bytes;

    PackedSave() = default;
    explicit PackedSave(Engine::Bytes b) : bytes(std::move(b)) {}
    PackedSave(PackedSave&&) = default;
    PackedSave& operator=(PackedSave&&) = default;
    PackedSave(const PackedSave&) = delete;
    PackedSave& operator=(const PackedSave&) = delete;
};

// Converts, enciphers and writes the commits off the main thread, one writer at a time and in the
// order they were handed over; a frame never waits for the disk. Commits that queue up while one
// is being written are written together as the newest state of each file (the newest document,
// the newest text of each file): every commit is a whole player action or several, so the disk
// never holds a part of one. When a commit changes more than one file, the files go through the
// commit journal first, so a stop between the files is completed by the next start.
class SaveWorker final : public ISaveWorker {
public:
    // Turns a document into file bytes; runs on the writer, so it may touch only the document and
    // the fixed parser and packer.
    using PackFunction = std::function<PackedSave(const SaveModel& model)>;

    // Without `workers` nothing is written until Flush, which writes what is queued as one batch
    // (tools, benchmarks and tests that want to see the batching). Without a journal, a commit of
    // several files writes them one after the other.
    SaveWorker(std::shared_ptr<ISaveIoWriter> ioWorker, PackFunction pack,
               Engine::WorkerPool* workers = nullptr,
               std::optional<Engine::CommitJournal> journal = std::nullopt);
    static PackFunction Packing(std::shared_ptr<const ISaveParser> parser,
                                std::shared_ptr<const ISavePacker> packer);

    void Write(std::shared_ptr<SaveData> saveData) override;
    void Commit(std::shared_ptr<SaveData> saveData, std::vector<CommitFile> files) override;
    void Flush() override;

    // Told on the writer thread when a batch's writes start (finished false) and when they have
    // completed (finished true), with the number of the newest commit in it; commits are numbered
    // from 1 in the order handed over. For diagnostics and the crash tests, which must know what the
    // files may hold at any moment. Set it before the first commit.
    using WriteObserver = std::function<void(uint64_t snapshot, bool finished)>;
    void SetWriteObserver(WriteObserver observer) { shared_->observer = std::move(observer); }

    // Commits handed over and not yet written; the number of the last one handed over.
    size_t pendingCount() const { return shared_->pending; }
    uint64_t handedOverCount() const { return shared_->nextSnapshot; }
    // Commits whose save document reached the file (whether or not the write succeeded), and those
    // whose document a newer one in the same batch replaced.
    uint64_t writtenCount() const { return shared_->written; }
    uint64_t droppedCount() const { return shared_->dropped; }

private:
    struct Queued {
        uint64_t snapshot = 0;
        std::shared_ptr<const SaveModel> model;
        std::vector<CommitFile> files;
    };
    struct Shared {
        std::shared_ptr<ISaveIoWriter> io;
        PackFunction pack;
        std::optional<Engine::CommitJournal> journal;
        std::mutex queueMutex;
        std::vector<Queued> queue;
        std::mutex writeMutex;  // held by whoever writes: the pool's writer job or a Flush
        // What the last batch failed to write, under writeMutex.
        std::vector<CommitFile> retry;
        std::shared_ptr<const SaveModel> retryModel;
        bool journalStanding = false;  // under writeMutex
        std::atomic<bool> jobQueued{false};
        std::atomic<size_t> pending{0};
        std::atomic<uint64_t> written{0};
        std::atomic<uint64_t> dropped{0};
        uint64_t nextSnapshot = 0;  // main thread
        WriteObserver observer;
    };
    static void WriteQueued(Shared& shared);
    static void WriteBatch(Shared& shared, std::vector<Queued> batch);

    std::shared_ptr<Shared> shared_;
    Engine::WorkerPool* workers_;
};

}  // namespace Thornvale::Saves
