#pragma once
#include <memory>

#include "engine/di/injector.h"
#include "engine/routines/task.h"
#include "framework/commands/command.h"
#include "persistence/saves/save_context.h"

namespace Thornvale::Saves {

// Start-up step 12: lifts the initial save block, so scheduled saves are written from now on.
class TryUnblockSavesCommand : public Core::Command {
public:
    void Inject(Engine::Injector& injector) { saveContext_ = injector.Get<ISaveContext>(); }

protected:
    Engine::Task<void> Execute() override {
        saveContext_->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
        return Engine::Task<void>::CompletedTask();
    }

private:
    std::shared_ptr<ISaveContext> saveContext_;
};

}  // namespace Thornvale::Saves
