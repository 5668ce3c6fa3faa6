/*
 * Waits for the held document, lets the saver apply it and has a copy of the stored file kept if a
 * component refused its record. Exceptions from applying are logged and go no further, so the step
 * still completes.
 */
#include "persistence/saves/wait_and_apply_save_command.h"

#include "engine/log/log.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {

void WaitAndApplySaveCommand::Inject(Engine::Injector& injector) {
    saver_ = injector.Get<ISaver>();
    saveHolder_ = injector.Get<SaveHolder>();
    saveIoRecovery_ = injector.TryGet<ISaveIoRecovery>();
}

Engine::Task<void> WaitAndApplySaveCommand::Execute() {
    // Members are used after the suspension below, so the coroutine holds its own command alive.
    const auto self = shared_from_this();
    const std::shared_ptr<SaveData> save = co_await saveHolder_->RetrieveAsync();
    try {
        const bool complete = saver_->LoadFromSaves(*save);
        if (!complete && save->IsLocalSave() && saveIoRecovery_ && saveIoRecovery_->KeepAsideCopy())
            Engine::Log::Warning("[WaitAndApplySaveCommand] The stored save is kept as save.dat.failed");
    } catch (const std::exception& e) {
        Engine::Log::Error("Critical error occured during save applying");
        Engine::Log::Error(DescribeError(e));
    }
}

}  // namespace Thornvale::Saves
