#include "engine/routines/main_thread_dispatcher.h"

#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"

namespace Engine {

namespace {
// The one piece of thread state: which dispatcher the current thread drains.
thread_local std::weak_ptr<MainThreadDispatcher> currentDispatcher;
}  // namespace

MainThreadDispatcher::MainThreadDispatcher() : mainThread_(std::this_thread::get_id()) {}

MainThreadDispatcher::~MainThreadDispatcher() = default;

bool MainThreadDispatcher::Post(UniqueFunction work) {
    {
        std::lock_guard lock(mutex_);
        if (!closed_) {
            pending_.push_back(std::move(work));
            return true;
        }
    }
    // `work` goes out of scope here, outside the lock: dropping it may abandon frames.
    return false;
}

size_t MainThreadDispatcher::Drain() {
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
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(pending_);
    }
    // Dropping may post again (refused now) or abandon more work: one at a time, unlocked.
    for (auto& work : dropped) work.Reset();
}

size_t MainThreadDispatcher::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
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
