#pragma once
#include <memory>

#include "engine/routines/task.h"
#include "engine/routines/task_completion_source.h"
#include "persistence/saves/save_data.h"

namespace Thornvale::Saves {

// Hands the save read early in start-up to the later step that applies it.
class SaveHolder {
public:
    // Completes the pending retrieval. Throws SaveError when a save is already waiting to be taken.
    void SetSave(std::shared_ptr<SaveData> save);
    // Waits for a save, returns it and re-arms, so a later retrieval waits for a later SetSave.
    Engine::Task<std::shared_ptr<SaveData>> RetrieveAsync();

private:
    Engine::TaskCompletionSource<std::shared_ptr<SaveData>> tcs_;
};

}  // namespace Thornvale::Saves
