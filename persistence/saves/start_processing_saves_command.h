#pragma once
#include <memory>

#include "engine/di/injector.h"
#include "engine/routines/task.h"
#include "framework/commands/command.h"
#include "persistence/saves/local_save_worker.h"
#include "persistence/saves/save_data.h"
#include "persistence/saves/save_holder.h"
#include "persistence/saves/save_pipeline.h"

namespace Thornvale::Saves {

// Start-up step 4: reads, converts and parses the save file (recovering from its companions when
// it is missing or damaged) and puts the result into the save holder; the sequence holds until
// then. No document, an empty one or a damaged one puts a fresh start there instead.
class StartProcessingSavesCommand : public Core::Command {
public:
    void Inject(Engine::Injector& injector);

protected:
    Engine::Task<void> Execute() override;

    static bool ShouldPrepareInitialSaveData(const SaveData& save) {
        return save.IsEmpty() || save.HasErrors();
    }

private:
    // Development builds: the loaded document as "savefile.loaded.json" in the data directory.
    void WriteLoadedSaveAsJson(const SaveData& save) const;

    std::shared_ptr<ISaveIoWorker> saveIoWorker_;
    std::shared_ptr<ISaveIoRecovery> saveIoRecovery_;
    std::shared_ptr<SavePipeline> savePipeline_;
    std::shared_ptr<SaveHolder> saveHolder_;
};

}  // namespace Thornvale::Saves
