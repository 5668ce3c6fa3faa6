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

// Runs on a worker: the bytes of a file, nothing when it does not exist, SaveError otherwise.
std::optional<Engine::Bytes> ReadIfPresent(const fs::path& path) {
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (code == std::errc::no_such_file_or_directory || status.type() == fs::file_type::not_found)
        return std::nullopt;
    if (!code && fs::is_regular_file(status)) {
        const uintmax_t size = fs::file_size(path, code);
        if (!code && size > LocalSaveWorker::kMaxFileBytes)
            throw SaveError(fmt::format("{} holds {} bytes, more than any save", path.string(), size));
    }
    Engine::IoValue<Engine::Bytes> read = Engine::FileSystem::ReadAllBytes(path);
    if (read.notFound()) return std::nullopt;
    if (!read) throw SaveError(read.error());
    return std::move(read).value();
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

Engine::Task<bool> LocalSaveWorker::Write(Engine::Bytes data, std::string_view) {
    return workers_->Run([data = std::move(data), source = PathOf(SaveCompanion::Temporary),
                          destination = filename_, backup = PathOf(SaveCompanion::Backup),
                          fault = faultHook_] {
        const Engine::IoResult result = Commit(data, source, destination, backup, fault);
        if (!result) Engine::Log::Error(result.error());
        return result.ok();
    });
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

    // 2. The save before the last one goes; the last one becomes the backup.
    if (failing(SaveCommitStep::DeleteBackup)) return Injected("delete", backup);
    if (Engine::IoResult deleted = Engine::FileSystem::Delete(backup); !deleted && !deleted.notFound())
        return deleted;
    if (Engine::FileSystem::Exists(destination)) {
        if (failing(SaveCommitStep::MoveToBackup)) return Injected("move", destination);
        if (Engine::IoResult moved = Engine::FileSystem::Move(destination, backup, true); !moved)
            return moved;
    }

    // 3. The new save into place; on failure the last one comes back.
    Engine::IoResult placed = failing(SaveCommitStep::MoveIntoPlace)
                                  ? Injected("move", source)
                                  : Engine::FileSystem::Move(source, destination, true);
    if (!placed) {
        if (Engine::FileSystem::Exists(backup)) (void)Engine::FileSystem::Move(backup, destination, true);
        (void)Engine::FileSystem::SyncDirectory(destination.parent_path());
        return placed;
    }

    // 4. The renames survive a power loss only once the folder is flushed.
    if (failing(SaveCommitStep::SyncDirectory)) return Injected("flush the folder of", destination);
    return Engine::FileSystem::SyncDirectory(destination.parent_path().empty() ? fs::path(".")
                                                                               : destination.parent_path());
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
    Engine::IoValue<Engine::Bytes> read = Engine::FileSystem::ReadAllBytes(filename_);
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
