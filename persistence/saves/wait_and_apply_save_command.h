#pragma once
#include <memory>

#include "engine/di/injector.h"
#include "engine/routines/task.h"
#include "framework/commands/command.h"
#include "persistence/saves/local_save_worker.h"
#include "persistence/saves/save_holder.h"
#include "persistence/saves/saver.h"

namespace Thornvale::Saves {

// Start-up step 11: takes the save that step 4 put into the holder (waiting for it if needed) and
// applies it to the save components. When a component could not take its stored record, the
// stored file is also kept aside as "save.dat.failed" before the next writes rotate it away.
class WaitAndApplySaveCommand : public Core::Command {
public:
    void Inject(Engine::Injector& injector);

protected:
    Engine::Task<void> Execute() override;

private:
    std::shared_ptr<ISaver> saver_;
    std::shared_ptr<SaveHolder> saveHolder_;
    std::shared_ptr<ISaveIoRecovery> saveIoRecovery_;
};

}  // namespace Thornvale::Saves
