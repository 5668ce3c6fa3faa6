/*
 * Runs started routines in steps: Start drives the first step, a co_await files the routine in a
 * wait list or on a task, and a frame hook or continuation calls Resume for the next step. While a
 * routine waits in a list, its entry holds a strong reference to the record, and byHost_ holds
 * another until the routine ends. A suspension raises the record's token, so leftovers of an older
 * wait are skipped where they turn up rather than searched for. Ending marks the record first and
 * frees its frames second, because destructors in a frame may call back into the scheduler.
 */
#include "engine/routines/routine_scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/routines/main_thread_queue.h"
#include "engine/routines/operation_canceled.h"
#include "engine/routines/routine_timing.h"

namespace Engine {

using detail::RoutinePromise;
using detail::RoutineRecord;
using detail::RoutineWait;
using detail::RoutineWaitEntry;
using detail::RoutineWaitKind;

namespace {
// Follows the raw host pointer, so it is for records that have not ended; OnComponentDestroyed
// ends the routines of a component that goes.
const std::string& HostName(const RoutineRecord& record) {
    return record.host->gameObject().name();
}

// NaN and negative waits count as zero, since a NaN target could not be ordered against the clock.
// A wait of -3 begun at time 12.5 gets the target 12.5.
double WaitSeconds(double seconds) {
    return std::isnan(seconds) || seconds < 0.0 ? 0.0 : seconds;
}
}  // namespace

// ---------------------------------------------------------------- awaiter hooks

namespace detail {

// The promise's record must be set by now: Start sets it on the root frame, and a nested frame
// copies it from its parent, so a whole chain shares one record.
void SuspendRoutine(std::coroutine_handle<RoutinePromise> leaf, RoutineWait wait) {
    RoutineRecord& record = *leaf.promise().record;
    record.scheduler->Suspend(record, leaf, std::move(wait));
}

// Called before the task accepts the continuation. If the task completes first, the awaiter
// disarms it and the body goes straight on; the raised token does no harm then.
Continuation RoutineTaskContinuation(std::coroutine_handle<RoutinePromise> leaf) {
    RoutineRecord& record = *leaf.promise().record;
    return record.scheduler->TaskContinuation(record, leaf);
}

bool CheckRoutineNotStarted(std::coroutine_handle<RoutinePromise> routine) {
    if (!routine.promise().started) return true;
    Log::Error("[Routines] A routine that already runs cannot be started or awaited again");
    return false;
}

RoutineWaitAwaiter RoutinePromise::await_transform(const Coroutine& coroutine) const {
    RoutineWaitAwaiter a = RoutineWaitAwaiter::Of(RoutineWaitKind::Routine);
    // An ended or empty handle is ready at once, so Suspend gets this kind of wait only with a
    // record in other.
    a.ready = !coroutine.IsRunning();
    a.wait.other = coroutine.record();
    return a;
}

}  // namespace detail

bool Coroutine::IsRunning() const {
    return record_ && !record_->ended;
}

// ---------------------------------------------------------------- life

RoutineScheduler::RoutineScheduler(World& world)
    : world_(world), dispatcher_(world.GetOrCreateSystem<MainThreadQueue>().dispatcher()) {
    // These callbacks and the hooks below capture this, so the destructor must drop them before it
    // takes the state apart.
    deactivated_ =
        world.objectDeactivated().Subscribe([this](GameObject& go) { OnGameObjectDeactivated(go); });
    destroyed_ = world.componentDestroyed().Subscribe([this](Component& c) { OnComponentDestroyed(c); });
    updateHook_ = world.AddHook(FramePhase::Update, HookOrder::Routines, [this] { RunUpdateWaits(); });
    fixedHook_ = world.AddHook(FramePhase::FixedStep, HookOrder::Routines, [this] { RunFixedWaits(); });
    endOfFrameHook_ =
        world.AddHook(FramePhase::EndOfFrame, HookOrder::Routines, [this] { RunEndOfFrameWaits(); });
}

RoutineScheduler::~RoutineScheduler() {
    updateHook_.Reset();
    fixedHook_.Reset();
    endOfFrameHook_.Reset();
    deactivated_.Disconnect();
    destroyed_.Disconnect();
    // Strong copies keep the records valid once byHost_ is cleared. It holds the routines that
    // have not ended, including those waiting on a task, which are in no wait list.
    std::vector<RecordPtr> all;
    for (auto& [host, list] : byHost_)
        for (auto& record : list) all.push_back(record);
    byHost_.clear();
    // All are marked and lose their waiters before a frame is freed, so a destructor that calls
    // Stop on a sibling returns early and no routine is resumed from here.
    for (auto& record : all) {
        record->ended = true;
        record->waiters.clear();
    }
    for (auto& record : all) DestroyFrames(*record);
    updateWaits_.clear();
    fixedWaits_.clear();
    endOfFrameWaits_.clear();
    live_ = 0;
}

// Takes the routine by value, so the frame of a refused one is freed with the parameter. The host
// is checked for being alive before its game object is read.
Coroutine RoutineScheduler::Start(Component& host, Routine routine) {
    if (!world_.IsAlive(&host)) {
        Log::Error("[Routines] Cannot start a routine on a destroyed component");
        return {};
    }
    if (!routine.frame() || routine.frame().done()) {
        Log::Error("[Routines] Cannot start an empty or finished routine on '{}'", host.gameObject().name());
        return {};
    }
    if (!detail::CheckRoutineNotStarted(routine.frame())) return {};
    if (!host.gameObject().activeInHierarchy()) {
        Log::Error("[Routines] Cannot start a routine on '{}': the object is inactive",
                   host.gameObject().name());
        return {};
    }
    auto record = std::make_shared<RoutineRecord>();
    record->scheduler = this;
    record->host = &host;
    record->root = routine.Release();
    record->leaf = record->root;
    // Must be set before the first step, as a co_await in the body finds its record through the
    // promise.
    RoutinePromise& promise = record->root.promise();
    promise.record = record.get();
    promise.started = true;
    byHost_[&host].push_back(record);
    ++live_;
    // The first step runs inside this call, so a routine that never suspends has already ended
    // when the caller gets its handle.
    Coroutine handle(record);
    Resume(std::move(record));
    return handle;
}

void RoutineScheduler::Stop(const Coroutine& coroutine) {
    RoutineRecord* record = coroutine.record().get();
    if (!record || record->ended || record->scheduler != this) return;
    // The handle may be a local of the frame about to be freed, and MarkEnded drops the host
    // list's reference; this copy keeps the record valid through Finalize.
    RecordPtr keep = coroutine.record();
    MarkEnded(*record);
    Finalize(*record, false);
}

void RoutineScheduler::StopAll(const Component& host) {
    StopHosts({&host});
}

// Counts records, not frames: a routine awaiting a nested Inner() counts as one.
size_t RoutineScheduler::RunningCountOn(const Component& host) const {
    auto it = byHost_.find(&host);
    return it == byHost_.end() ? 0 : it->second.size();
}

void RoutineScheduler::OnGameObjectDeactivated(GameObject& gameObject) {
    if (byHost_.empty()) return;
    // Hosts are collected first and stopped in one call, so all their routines are marked before
    // freeing a frame runs outside code.
    std::vector<const Component*> hosts;
    for (const auto& c : gameObject.components())
        if (byHost_.count(c.get())) hosts.push_back(c.get());
    if (!hosts.empty()) StopHosts(hosts);
}

void RoutineScheduler::OnComponentDestroyed(Component& component) {
    if (byHost_.empty() || !byHost_.count(&component)) return;
    StopHosts({&component});
}

void RoutineScheduler::StopHosts(const std::vector<const Component*>& hosts) {
    // Everything is marked first: freeing one frame runs destructors that could
    // otherwise resume a sibling routine of a host that is going away.
    std::vector<RecordPtr> stopped;
    for (const Component* host : hosts) {
        auto it = byHost_.find(host);
        if (it == byHost_.end()) continue;
        for (auto& record : it->second) stopped.push_back(std::move(record));
        byHost_.erase(it);
    }
    // With A and B on one host and B waiting for A, both are marked here, so finalizing A finds B
    // ended and does not queue it again.
    for (auto& record : stopped) {
        if (record->ended) continue;
        record->ended = true;
        --live_;
    }
    for (auto& record : stopped) Finalize(*record, false);
}

// The caller must hold a reference to the record, since removing it from the host's list may drop
// another one. Marking twice changes nothing, so live_ goes down once per routine.
void RoutineScheduler::MarkEnded(RoutineRecord& record) {
    if (record.ended) return;
    record.ended = true;
    --live_;
    auto it = byHost_.find(record.host);
    if (it == byHost_.end()) return;
    auto& list = it->second;
    auto pos = std::find_if(list.begin(), list.end(), [&](const RecordPtr& r) { return r.get() == &record; });
    if (pos != list.end()) {
        // Swapping with the last entry avoids shifting the list; the order of a host's routines is
        // not kept.
        std::swap(*pos, list.back());
        list.pop_back();
    }
    // Empty lists are erased so that the empty and count tests in the event handlers can return
    // early.
    if (list.empty()) byHost_.erase(it);
}

// Expects a record already marked ended. With finished set, waiters resume from in here; otherwise
// they are queued for a later frame.
void RoutineScheduler::Finalize(RoutineRecord& record, bool finished) {
    // A routine stopped during its own step is freed when that step returns.
    if (!record.running) DestroyFrames(record);
    std::vector<RoutineWaitEntry> waiters = std::move(record.waiters);
    record.waiters.clear();
    for (auto& w : waiters) {
        RoutineRecord& waiter = *w.record;
        // Skips a waiter that was itself stopped or has since moved on to another wait.
        if (waiter.ended || waiter.token != w.token) continue;
        if (finished) {
            // Ended by itself: the waiter goes on in the same step.
            Resume(std::move(w.record));
        } else {
            // Stopped, maybe with its host in the middle of being torn down: the waiter
            // goes on at the next frame's routine pass instead of from in here.
            waiter.wait = RoutineWaitKind::NextFrame;
            // The token stays as it was, so the entry moved into updateWaits_ still matches its
            // record.
            waiter.frame = RoutineTiming::FirstFrameAfter(world_);
            updateWaits_.push_back(std::move(w));
        }
    }
}

void RoutineScheduler::DestroyFrames(RoutineRecord& record) {
    // With no leaf, a late Resume returns at once. The custom wait may live inside the frame, so
    // its pointer is dropped before the frame is.
    record.leaf = {};
    record.custom = nullptr;
    // Destroying the root frees nested routines too: the outer frame owns them.
    if (auto root = std::exchange(record.root, {})) root.destroy();
}

// ---------------------------------------------------------------- steps

RoutineScheduler::RecordPtr RoutineScheduler::Own(RoutineRecord& record) {
    // During a step the reference held by Resume is handed to the wait entry, which saves a count
    // change; outside that case a new reference is made.
    if (resumingOwner_.get() == &record) return std::move(resumingOwner_);
    return record.shared_from_this();
}

void RoutineScheduler::Resume(RecordPtr owned) {
    RoutineRecord& record = *owned;
    // A record in the middle of its step is refused, because resuming a coroutine that is not
    // suspended is undefined behavior.
    if (record.ended || !record.leaf || record.running) return;
    // Steps can nest, as when a routine calls Start in its body, so the outer step's owner is put
    // aside and restored afterwards.
    RecordPtr previous = std::exchange(resumingOwner_, std::move(owned));
    record.running = true;
    record.wait = RoutineWaitKind::None;
    record.custom = nullptr;
    // One resume may cross several frames: a nested routine that ends transfers straight to its
    // parent within this call.
    record.leaf.resume();
    record.running = false;
    // Null when the step ended in a wait list (which now keeps the record alive).
    RecordPtr mine = std::exchange(resumingOwner_, std::move(previous));
    AfterStep(record);
}

void RoutineScheduler::AfterStep(RoutineRecord& record) {
    // The routine was stopped during its own step, when Finalize had to leave the frames alone;
    // they are suspended now and can be freed.
    if (record.ended) {
        DestroyFrames(record);
        return;
    }
    if (!record.root.done()) return;
    // An exception in a nested routine is rethrown in its parent, so only one that escapes the
    // root arrives here. Waiters then go on as after a normal end.
    if (auto error = record.root.promise().error)
        Log::Error("[Routines] A routine on '{}' stopped with an exception: {}", HostName(record),
                   DescribeException(error));
    MarkEnded(record);
    Finalize(record, true);
}

void RoutineScheduler::Suspend(RoutineRecord& record, std::coroutine_handle<RoutinePromise> leaf,
                               RoutineWait wait) {
    record.leaf = leaf;
    record.wait = wait.kind;
    // If an entry was filed with token 3 and the routine suspends again, the record holds 4 and
    // the old entry no longer matches.
    const uint32_t token = ++record.token;
    const Time& time = world_.time();
    switch (wait.kind) {
        case RoutineWaitKind::NextFrame:
            record.frame = RoutineTiming::FirstFrameAfter(world_);
            updateWaits_.push_back({Own(record), token});
            break;
        case RoutineWaitKind::Seconds:
            record.frame = RoutineTiming::FirstFrameAfter(world_);
            // Begun at time 10.0, a wait of 0.5 gets the target 10.5; the frame set above still
            // applies, even to a wait of zero.
            record.target = time.timeAsDouble() + WaitSeconds(wait.seconds);
            updateWaits_.push_back({Own(record), token});
            break;
        case RoutineWaitKind::SecondsRealtime:
            record.frame = RoutineTiming::FirstFrameAfter(world_);
            record.target = time.realtimeSinceStartupAsDouble() + WaitSeconds(wait.seconds);
            updateWaits_.push_back({Own(record), token});
            break;
        case RoutineWaitKind::Custom:
            record.frame = RoutineTiming::FirstFrameAfter(world_);
            // Borrowed, not owned: the wait object must stay alive until the routine resumes or is
            // freed.
            record.custom = wait.custom;
            updateWaits_.push_back({Own(record), token});
            break;
        case RoutineWaitKind::EndOfFrame:
            // No frame number is set here or for fixed steps, since ResumeAll resumes by list and
            // token without asking IsDue.
            endOfFrameWaits_.push_back({Own(record), token});
            break;
        case RoutineWaitKind::FixedStep:
            fixedWaits_.push_back({Own(record), token});
            break;
        case RoutineWaitKind::Routine:
            wait.other->waiters.push_back({Own(record), token});
            break;
        // Task waits are filed by TaskContinuation and have no list entry.
        case RoutineWaitKind::Task:
        case RoutineWaitKind::None:
            break;
    }
}

Continuation RoutineScheduler::TaskContinuation(RoutineRecord& record,
                                                std::coroutine_handle<RoutinePromise> leaf) {
    record.leaf = leaf;
    record.wait = RoutineWaitKind::Task;
    const uint32_t token = ++record.token;
    // Weak, so a task that never completes does not keep a stopped routine's record alive.
    std::weak_ptr<RoutineRecord> weak = record.shared_from_this();
    return Continuation::ForCallback(
        [weak, token] {
            RecordPtr r = weak.lock();
            // The scheduler's destructor also sets ended, so the raw scheduler pointer below is
            // not followed after the scheduler is gone.
            if (!r || r->ended || r->token != token || r->wait != RoutineWaitKind::Task) return;
            r->scheduler->Resume(std::move(r));
        },
        dispatcher_);
}

// ---------------------------------------------------------------- passes

bool RoutineScheduler::IsDue(RoutineRecord& record, int64_t frame, double scaledNow, double realNow) {
    // Tested first, so a custom condition is not polled before its frame: with record.frame 101, a
    // pass in frame 100 returns false here.
    if (frame < record.frame) return false;
    switch (record.wait) {
        case RoutineWaitKind::Seconds:
            return RoutineTiming::Reached(scaledNow, record.target);
        case RoutineWaitKind::SecondsRealtime:
            return RoutineTiming::Reached(realNow, record.target);
        case RoutineWaitKind::Custom:
            return !record.custom->keepWaiting();
        default:
            return true;
    }
}

void RoutineScheduler::RunUpdateWaits() {
    if (updateWaits_.empty()) return;
    const Time& time = world_.time();
    // The clocks are read once, so the whole batch is judged against the same moment.
    const int64_t frame = time.frameCount();
    const double scaledNow = time.timeAsDouble();
    const double realNow = time.realtimeSinceStartupAsDouble();
    // Takes over the spare buffer to reuse its capacity. After the swap updateWaits_ is empty, and
    // waits filed during the pass gather there without disturbing the loop.
    std::vector<RoutineWaitEntry> batch = std::move(batch_);
    batch.swap(updateWaits_);
    for (auto& entry : batch) {
        RoutineRecord& record = *entry.record;
        if (record.ended || record.token != entry.token) continue;
        bool due;
        try {
            due = IsDue(record, frame, scaledNow, realNow);
        } catch (...) {
            Log::Error("[Routines] The wait condition of a routine on '{}' threw: {}", HostName(record),
                       DescribeException(std::current_exception()));
            // Holds the record through both calls. The routine counts as stopped, so its waiters
            // go on in a later frame.
            RecordPtr keep = std::move(entry.record);
            MarkEnded(record);
            Finalize(record, false);
            continue;
        }
        if (due) {
            Resume(std::move(entry.record));
        } else {
            // Goes back with its token unchanged, to be asked again in the next pass.
            updateWaits_.push_back(std::move(entry));
        }
    }
    batch.clear();
    batch_ = std::move(batch);
}

// The batch must come in empty, as the swap leaves its contents in the live list.
void RoutineScheduler::ResumeAll(std::vector<RoutineWaitEntry>& waits, std::vector<RoutineWaitEntry>& batch) {
    // Waits started while this pass runs belong to the next pass.
    batch.swap(waits);
    for (auto& entry : batch) {
        RoutineRecord& record = *entry.record;
        if (record.ended || record.token != entry.token) continue;
        Resume(std::move(entry.record));
    }
    batch.clear();
}

void RoutineScheduler::RunFixedWaits() {
    if (fixedWaits_.empty()) return;
    // batch_ is shared by the three kinds of pass; moving it to a local keeps this batch out of
    // reach of code the routines run.
    std::vector<RoutineWaitEntry> batch = std::move(batch_);
    ResumeAll(fixedWaits_, batch);
    batch_ = std::move(batch);
}

void RoutineScheduler::RunEndOfFrameWaits() {
    if (endOfFrameWaits_.empty()) return;
    std::vector<RoutineWaitEntry> batch = std::move(batch_);
    ResumeAll(endOfFrameWaits_, batch);
    batch_ = std::move(batch);
}

}  // namespace Engine
