#include "persistence/saves/save_scheduler.h"

#include <string>

#include "engine/log/log.h"
#include "persistence/saves/save_context.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/save_worker.h"
#include "persistence/saves/saver.h"

namespace Thornvale::Saves {

SaveScheduler::SaveScheduler(std::shared_ptr<ISaveContext> saveContext,
                             std::shared_ptr<ISaveWorker> saveWorker, std::shared_ptr<ISaver> saver)
    : saveContext_(std::move(saveContext)), saveWorker_(std::move(saveWorker)), saver_(std::move(saver)) {}

void SaveScheduler::LateTick() {
    if (!frameSaveRequested_) return;
    frameSaveRequested_ = false;
    if (saveContext_->IsBlocked()) {
        std::string names;
        for (const SaveBlockingContext blocker : saveContext_->SaveBlockers()) {
            if (!names.empty()) names += ",";
            names += NameOf(blocker);
        }
        Engine::Log::Warning("Save was not performed - {}", names);
        return;
    }
    try {
        saveWorker_->Write(saver_->CreateSave());
    } catch (const std::exception& e) {
        Engine::Log::Error("[SaveScheduler] The save could not be built: {}", DescribeError(e));
    }
}

}  // namespace Thornvale::Saves
