/*
 * Gathers the frame's save request and the changed preferences and hands them to the worker as one
 * commit. The request is a flag, so several before one commit give a single save. Losing focus or
 * quitting runs the same commit at once and then flushes the worker.
 */
#include "persistence/saves/save_scheduler.h"

#include <string>

#include "engine/core/world.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "persistence/saves/save_context.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/save_worker.h"
#include "persistence/saves/saver.h"

namespace Thornvale::Saves {

SaveScheduler::SaveScheduler(std::shared_ptr<ISaveContext> saveContext,
                             std::shared_ptr<ISaveWorker> saveWorker, std::shared_ptr<ISaver> saver,
                             std::shared_ptr<Engine::Prefs> prefs, Engine::World* world)
    : saveContext_(std::move(saveContext)),
      saveWorker_(std::move(saveWorker)),
      saver_(std::move(saver)),
      prefs_(std::move(prefs)) {
    if (prefs_) prefs_->DeferSaves(true);
    if (world) {
        // Both handlers capture this, so the subscriptions must not outlive the scheduler.
        focusConnection_ = world->applicationFocusChanged().Subscribe([this](bool focused) {
            if (!focused) FlushNow(false);
        });
        quitConnection_ = world->applicationQuitting().Subscribe([this] { FlushNow(true); });
    }
}

SaveScheduler::~SaveScheduler() {
    // Whatever was not committed is the preferences' own to write again, as before the game ran.
    if (prefs_) prefs_->DeferSaves(false);
}

void SaveScheduler::LateTick() {
    CommitPending(false);
}

void SaveScheduler::FlushNow(bool evenIfBlocked) {
    CommitPending(evenIfBlocked);
    // Flushes even when nothing was committed just now, as earlier commits may still be with the
    // worker.
    saveWorker_->Flush();
}

void SaveScheduler::CommitPending(bool evenIfBlocked) {
    // Reading and clearing the flag first uses the request up on every path: a blocked save is
    // warned about once and not tried again by itself.
    const bool requested = frameSaveRequested_;
    frameSaveRequested_ = false;
    std::shared_ptr<SaveData> save;
    if (saveContext_->IsBlocked()) {
        if (requested) {
            std::string names;
            for (const SaveBlockingContext blocker : saveContext_->SaveBlockers()) {
                if (!names.empty()) names += ",";
                names += NameOf(blocker);
            }
            Engine::Log::Warning("Save was not performed - {}", names);
        }
        // The preferences wait with the save, so the two never part; only quit writes them alone.
        if (!evenIfBlocked) return;
    } else if (requested) {
        try {
            save = saver_->CreateSave();
        } catch (const std::exception& e) {
            Engine::Log::Error("[SaveScheduler] The save could not be built: {}", DescribeError(e));
        }
    }
    std::vector<CommitFile> files;
    if (prefs_)
        if (std::optional<std::string> text = prefs_->TakeChanges())
            files.push_back({prefs_->file(), std::move(*text), &Engine::Prefs::WriteText});
    // The save may still be null here when only preferences changed, so Commit has to accept files
    // alone.
    if (!save && files.empty()) return;
    saveWorker_->Commit(std::move(save), std::move(files));
}

}  // namespace Thornvale::Saves
