#include "persistence/saves/save_worker.h"

#include <algorithm>

#include "engine/log/log.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {
namespace {

namespace fs = std::filesystem;

void Put(std::vector<CommitFile>& files, CommitFile file) {
    for (CommitFile& existing : files)
        if (existing.path == file.path) {
            existing = std::move(file);
            return;
        }
    files.push_back(std::move(file));
}

Engine::IoResult WriteFile(const CommitFile& file) {
    return file.write ? file.write(file.path, file.text)
                      : Engine::FileSystem::WriteAllTextAtomic(file.path, file.text);
}

// The journal's entry for a file, when the file lives in the journal's folder.
std::optional<Engine::CommitJournal::Entry> EntryFor(const Engine::CommitJournal& journal,
                                                     const fs::path& path, std::span<const uint8_t> bytes) {
    const std::string name = path.filename().string();
    if (path.parent_path() != journal.directory() || !Engine::CommitJournal::IsBareName(name))
        return std::nullopt;
    return Engine::CommitJournal::Entry{name, Engine::Bytes(bytes.begin(), bytes.end())};
}

std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

SaveWorker::SaveWorker(std::shared_ptr<ISaveIoWriter> ioWorker, PackFunction pack,
                       Engine::WorkerPool* workers, std::optional<Engine::CommitJournal> journal)
    : shared_(std::make_shared<Shared>()), workers_(workers) {
    shared_->io = std::move(ioWorker);
    shared_->pack = std::move(pack);
    shared_->journal = std::move(journal);
}

SaveWorker::PackFunction SaveWorker::Packing(std::shared_ptr<const ISaveParser> parser,
                                             std::shared_ptr<const ISavePacker> packer) {
    return [parser = std::move(parser), packer = std::move(packer)](const SaveModel& model) {
        return PackedSave(packer->PackModel(model, *parser));
    };
}

void SaveWorker::Write(std::shared_ptr<SaveData> saveData) {
    if (!saveData || !saveData->Result()) {
        Engine::Log::Error("[SaveWorker] A save without a document cannot be written");
        return;
    }
    Commit(std::move(saveData), {});
}

void SaveWorker::Commit(std::shared_ptr<SaveData> saveData, std::vector<CommitFile> files) {
    if (saveData && !saveData->Result()) {
        Engine::Log::Error("[SaveWorker] A save without a document cannot be written");
        saveData = nullptr;
    }
    if (!saveData && files.empty()) return;
    Queued queued{++shared_->nextSnapshot, saveData ? saveData->Result() : nullptr, std::move(files)};
    {
        std::lock_guard lock(shared_->queueMutex);
        shared_->queue.push_back(std::move(queued));
    }
    ++shared_->pending;
    // Nothing in the game resumes on a write: it runs in the background, and a headless frame
    // does not wait out its disk syncs.
    if (workers_ && !shared_->jobQueued.exchange(true))
        workers_->RunInBackground([shared = shared_] {
            shared->jobQueued = false;
            WriteQueued(*shared);
        });
}

void SaveWorker::Flush() {
    WriteQueued(*shared_);
}

void SaveWorker::WriteQueued(Shared& shared) {
    std::lock_guard writing(shared.writeMutex);
    for (;;) {
        std::vector<Queued> batch;
        {
            std::lock_guard lock(shared.queueMutex);
            batch.swap(shared.queue);
        }
        if (batch.empty()) return;
        WriteBatch(shared, std::move(batch));
    }
}

void SaveWorker::WriteBatch(Shared& shared, std::vector<Queued> batch) {
    const uint64_t newest = batch.back().snapshot;
    const size_t commits = batch.size();
    // What an earlier batch failed to write comes first; anything newer replaces it.
    std::vector<CommitFile> files = std::move(shared.retry);
    shared.retry.clear();
    std::shared_ptr<const SaveModel> model = std::move(shared.retryModel);
    shared.retryModel = nullptr;
    uint64_t documents = 0;
    for (Queued& queued : batch) {
        if (queued.model) {
            model = std::move(queued.model);
            ++documents;
        }
        for (CommitFile& file : queued.files) Put(files, std::move(file));
    }
    if (documents > 1) shared.dropped += documents - 1;

    std::optional<PackedSave> packed;
    if (model) {
        try {
            packed = shared.pack(*model);
        } catch (const std::exception& e) {
            // The files still go: what the player earned must not wait on a save that cannot be made.
            Engine::Log::Error("[SaveWorker] The save could not be converted: {}", DescribeError(e));
        }
    }
    if (shared.observer) shared.observer(newest, false);

    // Several files change together through the journal; so does every commit while an earlier
    // journal stands (a failed one), so that no older journal outlives a newer commit.
    const fs::path savePath = shared.io ? shared.io->Location() : fs::path();
    const size_t count = files.size() + (packed ? 1 : 0);
    bool journaled = false;
    if (shared.journal && count > 0 && (count > 1 || shared.journalStanding)) {
        std::vector<Engine::CommitJournal::Entry> entries;
        bool covered = true;
        for (const CommitFile& file : files) {
            auto entry = EntryFor(*shared.journal, file.path, BytesOf(file.text));
            covered = covered && entry.has_value();
            if (entry) entries.push_back(std::move(*entry));
        }
        if (packed) {
            auto entry = EntryFor(*shared.journal, savePath, packed->bytes);
            covered = covered && entry.has_value();
            if (entry) entries.push_back(std::move(*entry));
        }
        if (covered) {
            if (Engine::IoResult begun = shared.journal->Write(entries); !begun) {
                // Nothing of the commit is on the disk: all of it waits for the next one.
                Engine::Log::Error("[SaveWorker] The commit could not begin, nothing of it was written: {}",
                                   begun.error());
                shared.retry = std::move(files);
                shared.retryModel = std::move(model);
                if (shared.observer) shared.observer(newest, true);
                shared.pending -= commits;
                return;
            }
            journaled = true;
            shared.journalStanding = true;
        }
    }

    bool whole = true;
    for (CommitFile& file : files) {
        if (Engine::IoResult written = WriteFile(file); !written) {
            Engine::Log::Error("[SaveWorker] {}", written.error());
            whole = false;
            shared.retry.push_back(std::move(file));
        }
    }
    if (packed) {
        if (!shared.io || !shared.io->WriteNow(packed->bytes)) {
            whole = false;
            shared.retryModel = std::move(model);
        }
        ++shared.written;
    }
    // A commit cut short by a failure keeps its journal: the next start completes it, unless a
    // later commit (journaled too) replaces it first.
    if (journaled && whole) {
        if (Engine::IoResult cleared = shared.journal->Clear(); cleared)
            shared.journalStanding = false;
        else
            Engine::Log::Warning("[SaveWorker] {}", cleared.error());
    }
    if (shared.observer) shared.observer(newest, true);
    shared.pending -= commits;
}

}  // namespace Thornvale::Saves
