#pragma once
#include <exception>
#include <memory>
#include <utility>

#include "engine/routines/task.h"

namespace Engine {

// The producer side of a Task: whoever holds it completes the task once (later attempts
// return false). Copies share one task. Set on the main thread, the awaiters resume inline
// before the call returns; set from another thread, they are posted to the main thread.
// When the last copy goes away with the task still pending, its awaiters are abandoned.
template <typename T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : producer_(std::make_shared<Producer>()) {}

    Task<T> task() const { return Task<T>(producer_->state); }

    template <typename U = T>
    bool TrySetResult(U&& value) {
        return producer_->state->TrySetResult(std::forward<U>(value));
    }
    bool TrySetException(std::exception_ptr error) {
        return producer_->state->TrySetException(std::move(error));
    }
    bool TrySetCanceled() { return producer_->state->TrySetCanceled(); }

private:
    struct Producer {
        std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
        Producer() = default;
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() { state->Abandon(); }
    };
    std::shared_ptr<Producer> producer_;
};

// The producer side of a Task<void>.
template <>
class TaskCompletionSource<void> {
public:
    TaskCompletionSource() : producer_(std::make_shared<Producer>()) {}

    Task<void> task() const { return Task<void>(producer_->state); }

    bool TrySetResult() { return producer_->state->TrySetResult(); }
    bool TrySetException(std::exception_ptr error) {
        return producer_->state->TrySetException(std::move(error));
    }
    bool TrySetCanceled() { return producer_->state->TrySetCanceled(); }

private:
    struct Producer {
        std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
        Producer() = default;
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() { state->Abandon(); }
    };
    std::shared_ptr<Producer> producer_;
};

}  // namespace Engine
