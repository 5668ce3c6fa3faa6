/*
 * Settles a task's outcome at most once and hands its queued continuations on. Registration,
 * completion and abandonment meet under one mutex, so a continuation is either queued while the
 * task is pending or refused. Status reads skip the lock, and a fault still unread at destruction
 * is reported.
 */
#include "engine/routines/task_state.h"

namespace Engine {

TaskStateBase::TaskStateBase() : home_(MainThreadDispatcher::Current()) {}

TaskStateBase::~TaskStateBase() {
    if (status() == TaskStatus::Faulted && !observed_.load(std::memory_order_acquire)) ReportFault(error_);
}

bool TaskStateBase::TryAddContinuation(Continuation& continuation) {
    std::lock_guard lock(mutex_);
    // Relaxed is enough, as the status is written under this mutex. A refused continuation is not
    // moved from, so the caller can still disarm it.
    if (status_.load(std::memory_order_relaxed) != TaskStatus::Pending) return false;
    continuations_.push_back(std::move(continuation));
    return true;
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
    // Rethrowing a null exception_ptr is undefined, so null becomes a real fault.
    if (!error) error = std::make_exception_ptr(std::invalid_argument("null exception"));
    return Complete(TaskStatus::Faulted, [&] { error_ = std::move(error); });
}

bool TaskStateBase::TrySetCanceled() {
    return Complete(TaskStatus::Canceled, [] {});
}

void TaskStateBase::Abandon() {
    std::vector<Continuation> abandoned;
    {
        std::lock_guard lock(mutex_);
        if (status_.load(std::memory_order_relaxed) != TaskStatus::Pending) return;
        abandoned.swap(continuations_);
    }
    // Destroyed here, unlocked: destroying a frame may abandon further tasks.
}

std::exception_ptr TaskStateBase::Exception() {
    if (status() != TaskStatus::Faulted) return nullptr;
    observed_.store(true, std::memory_order_release);
    // Needs no lock: error_ is written before the release store of Faulted and stays unchanged
    // afterwards.
    return error_;
}

void TaskStateBase::ThrowIfNotSucceeded() {
    switch (status()) {
        case TaskStatus::Succeeded:
            return;
        case TaskStatus::Faulted:
            // Set before the throw leaves the function, so the destructor won't report this fault
            // again.
            observed_.store(true, std::memory_order_release);
            std::rethrow_exception(error_);
        case TaskStatus::Canceled:
            throw OperationCanceled();
        case TaskStatus::Pending:
            break;
    }
    throw std::logic_error("[Tasks] The result of a task was read before the task completed");
}

void TaskStateBase::ReportFault(std::exception_ptr error) const {
    if (auto dispatcher = home_.lock()) {
        dispatcher->ReportUnobserved(std::move(error));
    } else {
        MainThreadDispatcher::LogUnobserved(error);
    }
}

}  // namespace Engine
