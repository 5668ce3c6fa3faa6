#pragma once
#include <memory>

#include "engine/di/lifecycle_interfaces.h"

namespace Thornvale::Saves {

class ISaveContext;
class ISaveWorker;
class ISaver;

// Where save components ask for a save after every change to their saved state.
class ISaveScheduler {
public:
    virtual ~ISaveScheduler() = default;
    // Marks a save as wanted; cheap, any number of calls per frame.
    virtual void ScheduleSave() = 0;
};

// Turns save requests into at most one save per frame, in the late per-frame tick: all requests
// up to the tick become one save; a request while saving is blocked is dropped with a warning.
// Building the document runs here, on the main thread; converting and writing it does not.
class SaveScheduler final : public ISaveScheduler, public Engine::ILateTickable {
public:
    SaveScheduler(std::shared_ptr<ISaveContext> saveContext, std::shared_ptr<ISaveWorker> saveWorker,
                  std::shared_ptr<ISaver> saver);

    void ScheduleSave() override { frameSaveRequested_ = true; }
    void LateTick() override;

    bool saveRequested() const { return frameSaveRequested_; }

private:
    std::shared_ptr<ISaveContext> saveContext_;
    std::shared_ptr<ISaveWorker> saveWorker_;
    std::shared_ptr<ISaver> saver_;
    bool frameSaveRequested_ = false;
};

}  // namespace Thornvale::Saves
