#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/routines/async_lock.h"
#include "engine/routines/worker_pool.h"
#include "persistence/saves/local_save_worker.h"
#include "persistence/saves/save_data.h"
#include "persistence/saves/save_packer.h"
#include "persistence/saves/save_parser.h"

namespace Thornvale::Saves {

// Writes a save in the background.
class ISaveWorker {
public:
    virtual ~ISaveWorker() = default;
    // Starts writing the document and returns at once; failures are logged.
    virtual void Write(std::shared_ptr<SaveData> saveData) = 0;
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

// Converts and enciphers each save on a worker thread, then writes it under the one save-write
// lock. Snapshots are numbered when handed over; conversions may finish in any order, and a
// snapshot older than one already finished is dropped instead of written, so the file never goes
// back to an older state.
class SaveWorker final : public ISaveWorker {
public:
    // Starts turning a model into file bytes; the task completes on the main thread.
    using PackFunction = std::function<Engine::Task<PackedSave>(std::shared_ptr<const SaveModel> model)>;

    SaveWorker(std::shared_ptr<ISaveIoWriter> ioWorker, PackFunction pack);
    // PackModel on the worker pool; the worker sees only the model and the fixed parser and packer.
    static PackFunction OnWorkers(std::shared_ptr<const ISaveParser> parser,
                                  std::shared_ptr<const ISavePacker> packer, Engine::WorkerPool& workers);

    void Write(std::shared_ptr<SaveData> saveData) override;

    // Told on the main thread when a snapshot's file write starts (finished false) and when it has
    // completed (finished true); snapshots are numbered from 1 in the order handed over. For
    // diagnostics and the crash test, which must know what the file may hold at any moment.
    using WriteObserver = std::function<void(uint64_t snapshot, bool finished)>;
    void SetWriteObserver(WriteObserver observer) { shared_->observer = std::move(observer); }

    // Snapshots handed over and not yet written or dropped.
    size_t pendingCount() const { return shared_->pending; }
    // Snapshots that reached the file (whether or not the write succeeded), and those skipped.
    uint64_t writtenCount() const { return shared_->written; }
    uint64_t droppedCount() const { return shared_->dropped; }

private:
    struct Shared {
        std::shared_ptr<ISaveIoWriter> io;
        Engine::AsyncLock lock;  // held from before a write starts until it has completed
        uint64_t nextSnapshot = 0;
        uint64_t newestConverted = 0;
        uint64_t lastWritten = 0;
        size_t pending = 0;
        uint64_t written = 0;
        uint64_t dropped = 0;
        WriteObserver observer;
    };
    static Engine::Task<void> WriteInOrder(std::shared_ptr<Shared> shared, uint64_t snapshot,
                                           Engine::Task<PackedSave> packing);

    std::shared_ptr<Shared> shared_;
    PackFunction pack_;
};

}  // namespace Thornvale::Saves
