#include "persistence/saves/reset_saves_debug_component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"

namespace Thornvale::Saves {

void ResetSavesDebugComponent::Inject(Engine::Injector& injector) {
    prefs_ = injector.TryGet<Engine::Prefs>();
    saveFiles_ = std::dynamic_pointer_cast<LocalSaveWorker>(injector.TryGet<ISaveIoWorker>());
}

void ResetSavesDebugComponent::ResetAllSaves(bool quitApplication) {
    DeletePrefs();
    DeleteSaveFile();
    QuitIf(quitApplication);
}

void ResetSavesDebugComponent::ClearPlayerPrefs(bool quitApplication) {
    DeletePrefs();
    QuitIf(quitApplication);
}

void ResetSavesDebugComponent::ClearPersistentSaves(bool quitApplication) {
    DeleteSaveFile();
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

void ResetSavesDebugComponent::DeleteSaveFile() {
    if (!saveFiles_) {
        Engine::Log::Warning("[ResetSavesDebugComponent] No local save file is bound; nothing to delete");
        return;
    }
    const Engine::IoResult deleted = Engine::FileSystem::Delete(saveFiles_->filename());
    if (!deleted && !deleted.notFound()) Engine::Log::Error("[ResetSavesDebugComponent] {}", deleted.error());
}

void ResetSavesDebugComponent::QuitIf(bool quitApplication) {
    if (!quitApplication) return;
    world().time().Quit();
}

}  // namespace Thornvale::Saves
