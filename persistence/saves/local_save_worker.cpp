#include "persistence/saves/local_save_worker.h"

#include <fmt/core.h>

#include <system_error>

#include "engine/log/log.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {
namespace {

namespace fs = std::filesystem;

Engine::IoResult Injected(std::string_view what, const fs::path& path) {
    return Engine::IoResult::Failure(std::make_error_code(std::errc::io_error),
                                     fmt::format("Cannot {} {}: injected fault", what, path.string()));
}

Engine::IoResult Argument(const char* text) {
    return Engine::IoResult::Failure(std::make_error_code(std::errc::invalid_argument), text);
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.native() + std::string(suffix));
}

fs::path DirectoryOf(const fs::path& path) {
    return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

// Runs on a worker: the bytes of a file, nothing when it does not exist, SaveError otherwise (a
// folder, a named pipe or a device in the file's place, or more bytes than any save holds).
std::optional<Engine::Bytes> ReadIfPresent(const fs::path& path) {
    Engine::IoValue<Engine::Bytes> read =
        Engine::FileSystem::ReadAllBytes(path, LocalSaveWorker::kMaxFileBytes);
    if (read.notFound()) return std::nullopt;
    if (!read) throw SaveError(read.error());
    return std::move(read).value();
}

// A regular file, not followed through a link: what the commit may keep as the backup.
bool IsPlainFile(const fs::path& path) {
    std::error_code code;
    return fs::is_regular_file(fs::symlink_status(path, code));
}

}  // namespace

LocalSaveWorker::LocalSaveWorker(fs::path directory, Engine::WorkerPool& workers)
    : directory_(std::move(directory)), filename_(directory_ / kFileName), workers_(&workers) {}

fs::path LocalSaveWorker::PathOf(SaveCompanion companion) const {
    return WithSuffix(filename_, companion == SaveCompanion::Temporary ? ".tmp" : ".bak");
}

fs::path LocalSaveWorker::failedPath() const {
    return WithSuffix(filename_, ".failed");
}

std::string LocalSaveWorker::NameOf(SaveCompanion companion) const {
    return PathOf(companion).filename().string();
}

Engine::Task<std::optional<Engine::Bytes>> LocalSaveWorker::ReadFile(fs::path path) {
    return workers_->Run([path = std::move(path)] { return ReadIfPresent(path); });
}

Engine::Task<std::optional<Engine::Bytes>> LocalSaveWorker::Read(std::string_view) {
    return ReadFile(filename_);
}

Engine::Task<std::optional<Engine::Bytes>> LocalSaveWorker::ReadCompanion(SaveCompanion companion) {
    return ReadFile(PathOf(companion));
}

namespace {

// One commit of the save with its lines: the error, and where the saves are when the file's place
// holds something else.
bool CommitLogged(std::span<const uint8_t> data, const fs::path& source, const fs::path& destination,
                  const fs::path& backup, const LocalSaveWorker::FaultHook& fault) {
    const Engine::IoResult result = LocalSaveWorker::Commit(data, source, destination, backup, fault);
    if (!result) {
        Engine::Log::Error(result.error());
        if (!IsPlainFile(destination) && IsPlainFile(backup))
            Engine::Log::Warning(
                "[LocalSaveWorker] {} cannot be replaced; the last save stays in {} and the new one in {}",
                destination.filename().string(), backup.filename().string(), source.filename().string());
    }
    return result.ok();
}

}  // namespace

Engine::Task<bool> LocalSaveWorker::Write(Engine::Bytes data, std::string_view) {
    // The job owns copies of what it touches: the worker may be gone before it runs.
    return workers_->Run(
        [data = std::move(data), source = PathOf(SaveCompanion::Temporary), destination = filename_,
         backup = PathOf(SaveCompanion::Backup),
         fault = faultHook_] { return CommitLogged(data, source, destination, backup, fault); });
}

bool LocalSaveWorker::WriteNow(std::span<const uint8_t> data) {
    return CommitLogged(data, PathOf(SaveCompanion::Temporary), filename_, PathOf(SaveCompanion::Backup),
                        faultHook_);
}

Engine::IoResult LocalSaveWorker::Commit(std::span<const uint8_t> data, const fs::path& source,
                                         const fs::path& destination, fs::path backup,
                                         const FaultHook& fault) {
    if (source.empty()) return Argument("sourceFileName is null");
    if (destination.empty()) return Argument("destinationFileName is null");
    if (backup.empty()) backup = WithSuffix(destination, ".bak");
    auto failing = [&](SaveCommitStep step) { return fault && fault(step); };

    // 1. The new save, complete and on the disk, before anything else changes.
    if (failing(SaveCommitStep::WriteTemp)) return Injected("write", source);
    if (Engine::IoResult written = Engine::FileSystem::WriteAllBytes(source, data); !written) return written;

    // 2. The last save becomes the backup, replacing the one before it. Only a real save file may do
    // that: when something else stands in its place, the backup is the last good copy and stays.
    bool backedUp = false;
    if (IsPlainFile(destination)) {
        if (failing(SaveCommitStep::DeleteBackup)) return Injected("delete", backup);
        if (Engine::IoResult deleted = Engine::FileSystem::Delete(backup); !deleted && !deleted.notFound())
            return deleted;
        if (failing(SaveCommitStep::MoveToBackup)) return Injected("move", destination);
        if (Engine::IoResult moved = Engine::FileSystem::Move(destination, backup, true); !moved)
            return moved;
        backedUp = true;
    }

    // 3. The new save into place; on failure the last one comes back from the backup it just became.
    // The new one stays in the temporary file, which the next start tries before the backup.
    Engine::IoResult placed = failing(SaveCommitStep::MoveIntoPlace)
                                  ? Injected("move", source)
                                  : Engine::FileSystem::Move(source, destination, true);
    if (!placed) {
        if (backedUp) (void)Engine::FileSystem::Move(backup, destination, true);
        (void)Engine::FileSystem::SyncDirectory(DirectoryOf(destination));
        return placed;
    }

    // 4. The renames survive a power loss only once the folder is flushed.
    if (failing(SaveCommitStep::SyncDirectory)) return Injected("flush the folder of", destination);
    return Engine::FileSystem::SyncDirectory(DirectoryOf(destination));
}

bool LocalSaveWorker::SetAsideUnreadable() {
    if (!Engine::FileSystem::Exists(filename_)) return false;
    const Engine::IoResult moved = Engine::FileSystem::Move(filename_, failedPath(), true);
    if (!moved) {
        Engine::Log::Error("[LocalSaveWorker] {}", moved.error());
        return false;
    }
    (void)Engine::FileSystem::SyncDirectory(directory_);
    return true;
}

bool LocalSaveWorker::KeepAsideCopy() {
    Engine::IoValue<Engine::Bytes> read = Engine::FileSystem::ReadAllBytes(filename_, kMaxFileBytes);
    if (read.notFound()) return false;
    const Engine::IoResult copied =
        read ? Engine::FileSystem::WriteAllBytes(failedPath(), read.value()) : read.result();
    if (!copied) {
        Engine::Log::Error("[LocalSaveWorker] {}", copied.error());
        return false;
    }
    (void)Engine::FileSystem::SyncDirectory(directory_);
    return true;
}

bool LocalSaveWorker::Restore(SaveCompanion companion) {
    const Engine::IoResult moved = Engine::FileSystem::Move(PathOf(companion), filename_, true);
    if (!moved) {
        Engine::Log::Error("[LocalSaveWorker] {}", moved.error());
        return false;
    }
    (void)Engine::FileSystem::SyncDirectory(directory_);
    return true;
}

}  // namespace Thornvale::Saves
