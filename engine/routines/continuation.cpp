/*
 * Carries one awaiter's work from the factories to the thread that may run it. Make puts the work
 * in a heap cell and binds it to a dispatcher; from there it leaves once, through Dispatch, Disarm
 * or Abandon, or because the dispatcher closes and takes it. The cell is emptied under the
 * dispatcher's lock, so whoever comes second finds no work left.
 */
#include "engine/routines/continuation.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/routines/continuation_cell.h"
#include "engine/routines/operation_canceled.h"
#include "engine/routines/owned_body.h"

namespace Engine {

namespace detail {

void ContinuationWork::Run() {
    if (auto owned = std::move(body)) {
        owned->Resume();
        return;
    }
    // Cleared before resuming, so no handle stays here to a frame that may finish and be destroyed
    // during the call.
    if (auto resumed = std::exchange(frame, {})) {
        resumed.resume();
        return;
    }
    if (callback) {
        UniqueFunction call = std::move(callback);
        try {
            call();
        } catch (...) {
            Log::Error("[Tasks] A task continuation threw: {}", DescribeException(std::current_exception()));
        }
    }
}

void ContinuationWork::Abandon() {
    if (auto owned = std::move(body)) owned->Abandon();
    if (auto freed = std::exchange(frame, {})) freed.destroy();
    callback.Reset();
}

void ContinuationWork::Forget() {
    // The handle does not own the frame, so clearing it destroys nothing.
    frame = {};
    body.reset();
    callback.Reset();
}

}  // namespace detail

Continuation Continuation::Make(detail::ContinuationWork work,
                                std::shared_ptr<MainThreadDispatcher> dispatcher) {
    Continuation c;
    // On the heap because the dispatcher's list links cells by address: moving the Continuation
    // leaves the cell where it is.
    c.cell_ = std::make_unique<detail::ContinuationCell>();
    c.cell_->work = std::move(work);
    // A closed world's dispatcher will never run it: the thread's fallback takes it instead.
    if (!dispatcher || !dispatcher->Bind(*c.cell_)) {
        dispatcher = MainThreadDispatcher::ThreadFallback();
        dispatcher->Bind(*c.cell_);
        // A closed fallback refuses the cell without setting home, which Dispatch, Disarm and
        // Abandon dereference.
        c.cell_->home = dispatcher.get();
    }
    c.dispatcher_ = std::move(dispatcher);
    return c;
}

Continuation Continuation::ForFrame(std::coroutine_handle<> frame,
                                    std::shared_ptr<MainThreadDispatcher> dispatcher) {
    detail::ContinuationWork work;
    work.frame = frame;
    return Make(std::move(work), std::move(dispatcher));
}

Continuation Continuation::ForOwnedBody(std::shared_ptr<detail::OwnedBody> body,
                                        std::shared_ptr<MainThreadDispatcher> dispatcher) {
    detail::ContinuationWork work;
    work.body = std::move(body);
    return Make(std::move(work), std::move(dispatcher));
}

Continuation Continuation::ForCallback(UniqueFunction callback,
                                       std::shared_ptr<MainThreadDispatcher> dispatcher) {
    detail::ContinuationWork work;
    work.callback = std::move(callback);
    return Make(std::move(work), std::move(dispatcher));
}

Continuation::Continuation(Continuation&& other) noexcept
    : cell_(std::move(other.cell_)), dispatcher_(std::move(other.dispatcher_)) {}

Continuation& Continuation::operator=(Continuation&& other) noexcept {
    if (this != &other) {
        // The continuation being replaced is dropped without running, so a frame it held is freed
        // or handed back.
        Abandon();
        cell_ = std::move(other.cell_);
        dispatcher_ = std::move(other.dispatcher_);
    }
    return *this;
}

Continuation::~Continuation() {
    Abandon();
}

void Continuation::Disarm() {
    if (!cell_) return;
    detail::ContinuationWork work = cell_->home->Unbind(*cell_);
    cell_.reset();
    dispatcher_.reset();
    work.Forget();
}

void Continuation::Dispatch() {
    if (!cell_) return;
    MainThreadDispatcher& home = *cell_->home;
    if (home.IsMainThread()) {
        Run();
        return;
    }
    if (home.IsFallback()) {
        Log::Error(
            "[Tasks] A task was completed on another thread than the one awaiting it, which has no "
            "main-thread dispatcher: the awaiter is not resumed");
        Abandon();  // handed back to its own thread
        return;
    }
    // The posted closure must not own the dispatcher it sits in (that would be a cycle).
    std::shared_ptr<MainThreadDispatcher> keep = std::move(dispatcher_);
    // Refused (closed): the closure is dropped here and hands the work back, or finds it freed.
    keep->Post([c = std::move(*this)]() mutable { c.Run(); });
}

void Continuation::Run() {
    if (!cell_) return;
    // Unbound before the cell is freed, as the dispatcher's list holds raw pointers to it. The
    // work is empty if Close took it, and running it then does nothing.
    detail::ContinuationWork work = cell_->home->Unbind(*cell_);
    cell_.reset();
    // When run inline, this holds the dispatcher through the call, since the resumed code may drop
    // its other owners.
    std::shared_ptr<MainThreadDispatcher> keep = std::move(dispatcher_);
    work.Run();
}

void Continuation::Abandon() {
    if (!cell_) return;
    // Read now, because the cell is freed or given away below.
    MainThreadDispatcher* home = cell_->home;
    std::shared_ptr<MainThreadDispatcher> keep = std::move(dispatcher_);
    if (home->IsMainThread()) {
        detail::ContinuationWork work = home->Unbind(*cell_);
        cell_.reset();
        work.Abandon();
    } else {
        // Work that is still bound waits in the dispatcher until its next ReleaseHandedBack or
        // Close.
        home->HandBack(std::move(cell_));
    }
}

}  // namespace Engine
