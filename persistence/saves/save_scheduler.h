#pragma once
#include <memory>

#include "engine/core/connection.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Engine {
class Prefs;
class World;
}  // namespace Engine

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
//
// The frame's changes to the preferences (the wallet, the purchase records) go in the same commit
// as its save: what one player action changes in a frame, in both stores, reaches the disk whole
// or not at all. While saving is blocked the preferences wait too. The last commit is flushed to
// the disk at quit and when the game loses the focus.
class SaveScheduler final : public ISaveScheduler, public Engine::ILateTickable {
public:
    // Without preferences only the save is committed; without a world nothing flushes on its own.
    SaveScheduler(std::shared_ptr<ISaveContext> saveContext, std::shared_ptr<ISaveWorker> saveWorker,
                  std::shared_ptr<ISaver> saver, std::shared_ptr<Engine::Prefs> prefs = nullptr,
                  Engine::World* world = nullptr);
    ~SaveScheduler() override;
    SaveScheduler(const SaveScheduler&) = delete;
    SaveScheduler& operator=(const SaveScheduler&) = delete;

    void ScheduleSave() override { frameSaveRequested_ = true; }
    void LateTick() override;
    // Commits what is pending now and waits until it is on the disk. At quit the preferences are
    // written even while saving is blocked, as they always were.
    void FlushNow(bool evenIfBlocked);

    bool saveRequested() const { return frameSaveRequested_; }

private:
    void CommitPending(bool evenIfBlocked);

    std::shared_ptr<ISaveContext> saveContext_;
    std::shared_ptr<ISaveWorker> saveWorker_;
    std::shared_ptr<ISaver> saver_;
    std::shared_ptr<Engine::Prefs> prefs_;
    Engine::Connection focusConnection_;
    Engine::Connection quitConnection_;
    bool frameSaveRequested_ = false;
};

}  // namespace Thornvale::Saves
