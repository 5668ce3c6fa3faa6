#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/file_system.h"
#include "engine/routines/task.h"
#include "engine/routines/worker_pool.h"

namespace Thornvale::Saves {

// Reads the stored save.
class ISaveIoReader {
public:
    virtual ~ISaveIoReader() = default;
    // The stored bytes, or nothing when there is no save; a read error faults the task.
    virtual Engine::Task<std::optional<Engine::Bytes>> Read(std::string_view key) = 0;
    // Names the reader in log lines.
    virtual std::string Describe() const = 0;
};

// Replaces the stored save.
class ISaveIoWriter {
public:
    virtual ~ISaveIoWriter() = default;
    // True once the bytes are the stored save; false after a logged error.
    virtual Engine::Task<bool> Write(Engine::Bytes data, std::string_view key) = 0;
    // The same on the calling thread, which is the save worker's writer, never the main thread.
    virtual bool WriteNow(std::span<const uint8_t> data) = 0;
    // The file the save goes to, when it is a file (for the commit journal); empty otherwise.
    virtual std::filesystem::path Location() const { return {}; }
};

// Both sides of the save's storage.
class ISaveIoWorker : public ISaveIoReader, public ISaveIoWriter {};

// The save file's companions that a stop part-way through a commit can leave behind.
enum class SaveCompanion { Temporary, Backup };

// What the load flow needs to recover from a damaged or missing save file.
class ISaveIoRecovery {
public:
    virtual ~ISaveIoRecovery() = default;
    // The companion's bytes, or nothing when it does not exist.
    virtual Engine::Task<std::optional<Engine::Bytes>> ReadCompanion(SaveCompanion companion) = 0;
    // Moves the unreadable save file aside as "save.dat.failed" (replacing an older one).
    virtual bool SetAsideUnreadable() = 0;
    // Copies the save file to "save.dat.failed", leaving it in place.
    virtual bool KeepAsideCopy() = 0;
    // Makes the companion the save file.
    virtual bool Restore(SaveCompanion companion) = 0;
    // "save.dat.tmp", "save.dat.bak": for log lines.
    virtual std::string NameOf(SaveCompanion companion) const = 0;
};

// The steps of a commit, in order, for fault injection in tests.
enum class SaveCommitStep { WriteTemp, DeleteBackup, MoveToBackup, MoveIntoPlace, SyncDirectory };

// The save file "save.dat" in the data directory with its companions: the new save is written to
// "save.dat.tmp" and flushed, the previous one becomes "save.dat.bak", the new one moves into place
// and the folder is flushed. No step removes the last good copy before the next one is in place: when
// something other than a save file stands at "save.dat", the backup is left alone. Reads take regular
// files only, up to kMaxFileBytes, and never wait on a pipe. Reads and writes run on the worker pool;
// only one write runs at a time (the save worker's lock sees to that).
class LocalSaveWorker final : public ISaveIoWorker, public ISaveIoRecovery {
public:
    static constexpr std::string_view kFileName = "save.dat";
    // No save comes near this; a larger file is damaged and is read no further.
    static constexpr uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    // `workers` must outlive the worker's tasks (the world owns both).
    LocalSaveWorker(std::filesystem::path directory, Engine::WorkerPool& workers);

    Engine::Task<std::optional<Engine::Bytes>> Read(std::string_view key) override;
    Engine::Task<bool> Write(Engine::Bytes data, std::string_view key) override;
    bool WriteNow(std::span<const uint8_t> data) override;
    std::filesystem::path Location() const override { return filename_; }
    std::string Describe() const override { return "Thornvale::Saves::LocalSaveWorker"; }

    Engine::Task<std::optional<Engine::Bytes>> ReadCompanion(SaveCompanion companion) override;
    bool SetAsideUnreadable() override;
    bool KeepAsideCopy() override;
    bool Restore(SaveCompanion companion) override;
    std::string NameOf(SaveCompanion companion) const override;

    const std::filesystem::path& filename() const { return filename_; }
    std::filesystem::path PathOf(SaveCompanion companion) const;
    std::filesystem::path failedPath() const;

    // Tests: asked on the worker before each commit step; true makes the step fail.
    using FaultHook = std::function<bool(SaveCommitStep step)>;
    void SetFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }

    // The commit itself, synchronous: write `data` to `source`, then replace `destination` with it,
    // keeping the replaced file as `backup` (the destination plus ".bak" when empty).
    static Engine::IoResult Commit(std::span<const uint8_t> data, const std::filesystem::path& source,
                                   const std::filesystem::path& destination, std::filesystem::path backup,
                                   const FaultHook& fault);

private:
    Engine::Task<std::optional<Engine::Bytes>> ReadFile(std::filesystem::path path);

    std::filesystem::path directory_;
    std::filesystem::path filename_;
    Engine::WorkerPool* workers_;
    FaultHook faultHook_;
};

}  // namespace Thornvale::Saves
