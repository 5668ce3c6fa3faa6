/*
 * Runs the load pipeline as a coroutine and leaves exactly one document in the holder, either the
 * loaded one or an initial one, for the applying step to collect.
 */
#include "persistence/saves/start_processing_saves_command.h"

namespace Thornvale::Saves {

void StartProcessingSavesCommand::Inject(Engine::Injector& injector) {
    saveIoWorker_ = injector.Get<ISaveIoWorker>();
    // Recovery is optional, unlike the other three services, so this pointer may be empty when it
    // reaches the pipeline.
    saveIoRecovery_ = injector.TryGet<ISaveIoRecovery>();
    savePipeline_ = injector.Get<SavePipeline>();
    saveHolder_ = injector.Get<SaveHolder>();
}

Engine::Task<void> StartProcessingSavesCommand::Execute() {
    const auto self = shared_from_this();  // alive until the step is done, whoever holds it
    const SaveParsingResult result =
        co_await savePipeline_->LoadWithRecoveryAsync(saveIoWorker_, saveIoRecovery_);
    auto save = std::make_shared<LocalSaveData>(result);
#if BOWFOLK_DEVELOPMENT
    // Written before the choice below, so a document with errors is dumped too, provided it has a
    // result.
    WriteLoadedSaveAsJson(*save);
#endif
    if (ShouldPrepareInitialSaveData(*save))
        saveHolder_->SetSave(std::make_shared<InitialSaveData>());
    else
        saveHolder_->SetSave(std::move(save));
}

void StartProcessingSavesCommand::WriteLoadedSaveAsJson(const SaveData& save) const {
    // Only the local worker has a file name to place the dump beside; with another kind of worker
    // the cast gives null and nothing is written.
    const auto* local = dynamic_cast<const LocalSaveWorker*>(saveIoWorker_.get());
    if (local && save.Result())
        savePipeline_->WriteJsonDump(*save.Result(),
                                     local->filename().parent_path() / "savefile.loaded.json");
}

}  // namespace Thornvale::Saves
