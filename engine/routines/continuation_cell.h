#pragma once
#include <coroutine>
#include <memory>
#include <utility>

#include "engine/routines/unique_function.h"

namespace Engine {

class MainThreadDispatcher;

namespace detail {

struct OwnedBody;

// What a continuation does: resume a task frame, resume an owned task body (which checks its
// owner first), or call a callback.
struct ContinuationWork {
    std::coroutine_handle<> frame;
    std::shared_ptr<OwnedBody> body;
    UniqueFunction callback;

    ContinuationWork() = default;
    // Moving takes the frame along: only one of them may free it.
    ContinuationWork(ContinuationWork&& other) noexcept
        : frame(std::exchange(other.frame, {})),
          body(std::move(other.body)),
          callback(std::move(other.callback)) {}
    ContinuationWork& operator=(ContinuationWork&& other) noexcept {
        frame = std::exchange(other.frame, {});
        body = std::move(other.body);
        callback = std::move(other.callback);
        return *this;
    }

    explicit operator bool() const { return frame || body || callback; }
    void Run();
    // What it waited for can never happen: a frame is freed (it would only leak), a callback dropped.
    void Abandon();
    // Lets go without freeing anything: the awaiter carries on by itself.
    void Forget();
};

// A continuation's work while its dispatcher keeps track of it, so that closing the dispatcher
// frees the work on the main thread whoever holds the continuation then. `bound` and `work`
// are read and written under the dispatcher's lock.
struct ContinuationCell {
    ContinuationWork work;
    MainThreadDispatcher* home = nullptr;
    ContinuationCell* prev = nullptr;
    ContinuationCell* next = nullptr;
    bool bound = false;
};

}  // namespace detail

}  // namespace Engine
