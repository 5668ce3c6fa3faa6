#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/io/prefs.h"
#include "engine/scene/component_registry.h"
#include "persistence/saves/local_save_worker.h"

namespace Thornvale::Saves {

// A debug scene component that erases stored progress when a debug control bound to it is used:
// the preferences, the save file, or both. The save file goes with its companions (".tmp", ".bak",
// ".failed"), since the next start would otherwise restore the old progress from one of them. The
// game's state in memory is untouched, so the next scheduled save writes the file again unless the
// app quits.
class ResetSavesDebugComponent : public Engine::Component {
    BOWFOLK_COMPONENT(ResetSavesDebugComponent)

public:
    void Inject(Engine::Injector& injector) override;

    void ResetAllSaves(bool quitApplication);
    void ClearPlayerPrefs(bool quitApplication);
    void ClearPersistentSaves(bool quitApplication);

private:
    void DeletePrefs();
    void DeleteSaveFiles();
    void QuitIf(bool quitApplication);

    std::shared_ptr<Engine::Prefs> prefs_;
    std::shared_ptr<LocalSaveWorker> saveFiles_;
};

}  // namespace Thornvale::Saves
