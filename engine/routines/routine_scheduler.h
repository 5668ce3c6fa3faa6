#pragma once
#include <coroutine>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/routines/continuation.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/main_thread_dispatcher.h"
#include "engine/routines/routine.h"
#include "engine/routines/routine_record.h"

namespace Engine {

// Runs the world's routines: resumes them at their waits in the frame (fixed-step waits in
// phase 2, frame and time waits and custom conditions in phase 4, end-of-frame waits in
// phase 7, each at HookOrder::Routines) and stops them with their hosts (it listens to
// the world's object deactivation and component destruction).
//
// Timing rule: a frame, time or condition wait never resumes in the frame it started in
// (nor, for a wait started between frames, before the next frame); after that a timed wait
// resumes in phase 4 of the first frame whose time().timeAsDouble() (realtime:
// time().realtimeSinceStartupAsDouble()), read at the routine hook, reaches the time of
// the wait plus its seconds, within RoutineTiming::kTolerance. Each pass walks its list
// in order, so the order of resumption is deterministic: waits still pending keep their
// places, a resumed routine files its next wait where it suspends again.
class RoutineScheduler : public WorldSystem {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // See Engine::StartCoroutine.
    Coroutine Start(Component& host, Routine routine);
    void Stop(const Coroutine& coroutine);
    void StopAll(const Component& host);
    // Routines started and not yet ended, in all or on one host.
    size_t runningCount() const { return live_; }
    size_t RunningCountOn(const Component& host) const;

    World& world() const { return world_; }
    const std::shared_ptr<MainThreadDispatcher>& dispatcher() const { return dispatcher_; }

    // Called by the routine awaiters.
    void Suspend(detail::RoutineRecord& record, std::coroutine_handle<detail::RoutinePromise> leaf,
                 detail::RoutineWait wait);
    Continuation TaskContinuation(detail::RoutineRecord& record,
                                  std::coroutine_handle<detail::RoutinePromise> leaf);

private:
    using RecordPtr = std::shared_ptr<detail::RoutineRecord>;

    void OnGameObjectDeactivated(GameObject& gameObject);
    void OnComponentDestroyed(Component& component);

    void Resume(RecordPtr record);
    void AfterStep(detail::RoutineRecord& record);
    // Marks the routines of the hosts ended, then frees their frames and wakes waiters.
    void StopHosts(const std::vector<const Component*>& hosts);
    void MarkEnded(detail::RoutineRecord& record);
    void Finalize(detail::RoutineRecord& record, bool finished);
    void DestroyFrames(detail::RoutineRecord& record);
    bool IsDue(detail::RoutineRecord& record, int64_t frame, double scaledNow, double realNow);
    RecordPtr Own(detail::RoutineRecord& record);

    void RunUpdateWaits();
    void RunFixedWaits();
    void RunEndOfFrameWaits();
    void ResumeAll(std::vector<detail::RoutineWaitEntry>& waits,
                   std::vector<detail::RoutineWaitEntry>& batch);

    World& world_;
    std::shared_ptr<MainThreadDispatcher> dispatcher_;
    std::unordered_map<const Component*, std::vector<RecordPtr>> byHost_;
    std::vector<detail::RoutineWaitEntry> updateWaits_, fixedWaits_, endOfFrameWaits_;
    std::vector<detail::RoutineWaitEntry> batch_;  // reused between passes
    // The record being resumed: a suspension moves it into a wait list without touching
    // the reference count (10,000 routines a frame make that count).
    RecordPtr resumingOwner_;
    size_t live_ = 0;
    Connection updateHook_, fixedHook_, endOfFrameHook_, deactivated_, destroyed_;
};

}  // namespace Engine
