/*
 * Erases stored preferences, the save file with its companions, or both, then quits if asked.
 * Inject must run first, since it fills the two pointers the deletions use; a null one is logged
 * and skipped, and the other steps still run.
 */
#include "persistence/saves/reset_saves_debug_component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"

namespace Thornvale::Saves {

void ResetSavesDebugComponent::Inject(Engine::Injector& injector) {
    prefs_ = injector.TryGet<Engine::Prefs>();
    // Null also when the bound worker is not a LocalSaveWorker, as only that class has file paths
    // to delete.
    saveFiles_ = std::dynamic_pointer_cast<LocalSaveWorker>(injector.TryGet<ISaveIoWorker>());
}

void ResetSavesDebugComponent::ResetAllSaves(bool quitApplication) {
    DeletePrefs();
    DeleteSaveFiles();
    QuitIf(quitApplication);
}

void ResetSavesDebugComponent::ClearPlayerPrefs(bool quitApplication) {
    DeletePrefs();
    QuitIf(quitApplication);
}

void ResetSavesDebugComponent::ClearPersistentSaves(bool quitApplication) {
    DeleteSaveFiles();
    QuitIf(quitApplication);
}

void ResetSavesDebugComponent::DeletePrefs() {
    if (!prefs_) {
        Engine::Log::Warning("[ResetSavesDebugComponent] No preferences are bound; nothing to clear");
        return;
    }
    prefs_->DeleteAll();
    prefs_->Save();
}

void ResetSavesDebugComponent::DeleteSaveFiles() {
    if (!saveFiles_) {
        Engine::Log::Warning("[ResetSavesDebugComponent] No local save file is bound; nothing to delete");
        return;
    }
    for (const std::filesystem::path& file :
         {saveFiles_->filename(), saveFiles_->PathOf(SaveCompanion::Temporary),
          saveFiles_->PathOf(SaveCompanion::Backup), saveFiles_->failedPath()}) {
        const Engine::IoResult deleted = Engine::FileSystem::Delete(file);
        // A file that is already absent counts as deleted. Other errors are logged and the loop
        // goes on, so one stuck file does not keep the rest.
        if (!deleted && !deleted.notFound())
            Engine::Log::Error("[ResetSavesDebugComponent] {}", deleted.error());
    }
}

void ResetSavesDebugComponent::QuitIf(bool quitApplication) {
    if (!quitApplication) return;
    world().time().Quit();
}

}  // namespace Thornvale::Saves
