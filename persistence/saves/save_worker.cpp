#include "persistence/saves/save_worker.h"

#include <algorithm>

#include "engine/log/log.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {

SaveWorker::SaveWorker(std::shared_ptr<ISaveIoWriter> ioWorker, PackFunction pack)
    : shared_(std::make_shared<Shared>()), pack_(std::move(pack)) {
    shared_->io = std::move(ioWorker);
}

SaveWorker::PackFunction SaveWorker::OnWorkers(std::shared_ptr<const ISaveParser> parser,
                                               std::shared_ptr<const ISavePacker> packer,
                                               Engine::WorkerPool& workers) {
    return [parser = std::move(parser), packer = std::move(packer),
            workers = &workers](std::shared_ptr<const SaveModel> model) {
        return workers->Run([model = std::move(model), parser, packer] {
            return PackedSave(packer->PackModel(*model, *parser));
        });
    };
}

void SaveWorker::Write(std::shared_ptr<SaveData> saveData) {
    if (!saveData || !saveData->Result()) {
        Engine::Log::Error("[SaveWorker] A save without a document cannot be written");
        return;
    }
    const uint64_t snapshot = ++shared_->nextSnapshot;
    ++shared_->pending;
    WriteInOrder(shared_, snapshot, pack_(saveData->Result())).Forget();
}

Engine::Task<void> SaveWorker::WriteInOrder(std::shared_ptr<Shared> shared, uint64_t snapshot,
                                            Engine::Task<PackedSave> packing) {
    PackedSave packed;
    try {
        packed = co_await packing;
    } catch (const std::exception& e) {
        --shared->pending;
        Engine::Log::Error("[SaveWorker] The save could not be converted: {}", DescribeError(e));
        co_return;
    }
    shared->newestConverted = std::max(shared->newestConverted, snapshot);

    Engine::AsyncLock::Releaser held = co_await shared->lock.LockAsync();
    if (snapshot < shared->newestConverted || snapshot <= shared->lastWritten) {
        // A newer snapshot is ready or already written: this one would only take the file back.
        --shared->pending;
        ++shared->dropped;
        co_return;
    }
    shared->lastWritten = snapshot;
    if (shared->observer) shared->observer(snapshot, false);
    try {
        (void)co_await shared->io->Write(std::move(packed.bytes), {});
    } catch (const std::exception& e) {
        Engine::Log::Error("[SaveWorker] The save could not be written: {}", DescribeError(e));
    }
    if (shared->observer) shared->observer(snapshot, true);
    ++shared->written;
    --shared->pending;
}

}  // namespace Thornvale::Saves
