#include "engine/routines/main_thread_dispatcher.h"

#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"

namespace Engine {

namespace {
// The one piece of thread state: which dispatcher the current thread drains.
thread_local std::weak_ptr<MainThreadDispatcher> currentDispatcher;

// A thread's fallback dispatcher, closed (its continuations freed) on that thread as it ends.
struct FallbackHolder {
    std::shared_ptr<MainThreadDispatcher> dispatcher;
    ~FallbackHolder() {
        if (dispatcher) dispatcher->Close();
    }
};
thread_local FallbackHolder fallbackDispatcher;
}  // namespace

MainThreadDispatcher::MainThreadDispatcher() : mainThread_(std::this_thread::get_id()) {}

MainThreadDispatcher::~MainThreadDispatcher() {
    Close();
}

bool MainThreadDispatcher::Post(UniqueFunction work) {
    {
        std::lock_guard lock(mutex_);
        if (!closed_ && !fallback_) {
            pending_.push_back(std::move(work));
            return true;
        }
    }
    // `work` goes out of scope here, outside the lock. The continuations it holds hand their
    // frames back (or were freed by Close already), so nothing is freed on this thread.
    return false;
}

size_t MainThreadDispatcher::Drain() {
    ReleaseHandedBack();
    std::vector<UniqueFunction> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (...) {
            Log::Error("[MainThreadQueue] Posted work threw: {}",
                       DescribeException(std::current_exception()));
        }
        work.Reset();
    }
    return batch.size();
}

void MainThreadDispatcher::Close() {
    std::vector<UniqueFunction> dropped;
    std::vector<detail::ContinuationWork> abandoned;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(pending_);
        abandoned.swap(handedBack_);
        for (detail::ContinuationCell* cell = bound_; cell;) {
            detail::ContinuationCell* next = cell->next;
            abandoned.push_back(std::move(cell->work));
            cell->work = {};
            cell->bound = false;
            cell->prev = cell->next = nullptr;
            cell = next;
        }
        bound_ = nullptr;
        boundCount_ = 0;
    }
    // Unlocked, one at a time: freeing may abandon more work, or post again (refused now).
    for (auto& work : dropped) work.Reset();
    for (auto& work : abandoned) work.Abandon();
}

void MainThreadDispatcher::ReleaseHandedBack() {
    std::vector<detail::ContinuationWork> released;
    {
        std::lock_guard lock(mutex_);
        released.swap(handedBack_);
    }
    for (auto& work : released) work.Abandon();
}

size_t MainThreadDispatcher::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

size_t MainThreadDispatcher::boundCount() const {
    std::lock_guard lock(mutex_);
    return boundCount_;
}

bool MainThreadDispatcher::Bind(detail::ContinuationCell& cell) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    cell.home = this;
    cell.bound = true;
    cell.prev = nullptr;
    cell.next = bound_;
    if (bound_) bound_->prev = &cell;
    bound_ = &cell;
    ++boundCount_;
    return true;
}

detail::ContinuationWork MainThreadDispatcher::Unbind(detail::ContinuationCell& cell) {
    std::lock_guard lock(mutex_);
    return UnbindLocked(cell);
}

detail::ContinuationWork MainThreadDispatcher::UnbindLocked(detail::ContinuationCell& cell) {
    if (cell.bound) {
        if (cell.prev)
            cell.prev->next = cell.next;
        else
            bound_ = cell.next;
        if (cell.next) cell.next->prev = cell.prev;
        cell.prev = cell.next = nullptr;
        cell.bound = false;
        --boundCount_;
    }
    // Empty when Close took the work already.
    detail::ContinuationWork work = std::move(cell.work);
    cell.work = {};
    return work;
}

void MainThreadDispatcher::HandBack(std::unique_ptr<detail::ContinuationCell> cell) {
    detail::ContinuationWork leftover;
    {
        std::lock_guard lock(mutex_);
        // A bound cell means not closed yet (Close unbinds them all): the next drain frees it.
        const bool bound = cell->bound;
        detail::ContinuationWork work = UnbindLocked(*cell);
        if (bound) {
            handedBack_.push_back(std::move(work));
        } else {
            leftover = std::move(work);
        }
    }
    // Only a continuation this dispatcher never took (made as its thread was ending) is left:
    // there is no main thread to send it to any more.
    leftover.Abandon();
}

void MainThreadDispatcher::SetUnobservedExceptionHandler(UnobservedHandler handler) {
    unobserved_ = std::move(handler);
}

void MainThreadDispatcher::ReportUnobserved(std::exception_ptr error) {
    if (!IsMainThread()) {
        std::weak_ptr<MainThreadDispatcher> self = weak_from_this();
        const bool posted = Post([self, error] {
            if (auto d = self.lock()) d->ReportUnobserved(error);
        });
        if (!posted) LogUnobserved(error);
        return;
    }
    if (unobserved_) {
        unobserved_(error);
    } else {
        LogUnobserved(error);
    }
}

void MainThreadDispatcher::LogUnobserved(const std::exception_ptr& error) {
    Log::Error("[Tasks] Unobserved task exception: {}", DescribeException(error));
}

std::shared_ptr<MainThreadDispatcher> MainThreadDispatcher::Current() {
    return currentDispatcher.lock();
}

std::shared_ptr<MainThreadDispatcher> MainThreadDispatcher::ThreadFallback() {
    auto& held = fallbackDispatcher.dispatcher;
    if (!held) {
        held = std::make_shared<MainThreadDispatcher>();
        held->fallback_ = true;
    }
    return held;
}

std::shared_ptr<MainThreadDispatcher> MainThreadDispatcher::CurrentOrFallback() {
    if (auto current = Current()) return current;
    return ThreadFallback();
}

void MainThreadDispatcher::Install(const std::shared_ptr<MainThreadDispatcher>& dispatcher) {
    dispatcher->previous_ = currentDispatcher;
    currentDispatcher = dispatcher;
}

void MainThreadDispatcher::Uninstall(const MainThreadDispatcher& dispatcher) {
    auto current = currentDispatcher.lock();
    // Worlds usually die in reverse order; if not, an older one stays current.
    if (!current || current.get() == &dispatcher) currentDispatcher = dispatcher.previous_;
}

}  // namespace Engine
