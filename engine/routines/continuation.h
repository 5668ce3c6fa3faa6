#pragma once
#include <coroutine>
#include <memory>

#include "engine/routines/main_thread_dispatcher.h"
#include "engine/routines/unique_function.h"

namespace Engine {

namespace detail {
struct ContinuationCell;
struct OwnedBody;
}  // namespace detail

// How a finished task gets back to one awaiter: resume a suspended task frame (an owned
// body's through its owner check), or call a callback (a routine's resume, WhenAny, Forget).
// It is bound to a dispatcher (the calling thread's fallback when given none) and runs only on
// that dispatcher's main thread: inline when completed there, posted from any other thread.
// A fallback has no queue, so a completion from another thread is refused: an error is logged
// and nothing runs. Dropped without running it abandons: a frame is freed (what it waited for
// can never happen, so it would only leak), a callback is dropped; dropped on another thread,
// the frame is handed back and freed on the main thread, as it is when the dispatcher closes.
class Continuation {
public:
    Continuation() = default;
    static Continuation ForFrame(std::coroutine_handle<> frame,
                                 std::shared_ptr<MainThreadDispatcher> dispatcher);
    static Continuation ForOwnedBody(std::shared_ptr<detail::OwnedBody> body,
                                     std::shared_ptr<MainThreadDispatcher> dispatcher);
    static Continuation ForCallback(UniqueFunction callback,
                                    std::shared_ptr<MainThreadDispatcher> dispatcher);
    Continuation(Continuation&& other) noexcept;
    Continuation& operator=(Continuation&& other) noexcept;
    ~Continuation();

    // Lets go of the frame without freeing it: the awaiter resumes by itself.
    void Disarm();
    // Runs now, posts or refuses, as described above; consumes the continuation.
    void Dispatch();

private:
    static Continuation Make(detail::ContinuationWork work, std::shared_ptr<MainThreadDispatcher> dispatcher);
    void Run();
    void Abandon();

    std::unique_ptr<detail::ContinuationCell> cell_;
    // Keeps the dispatcher alive; empty while the continuation sits in that dispatcher's queue
    // (the queue must not own its dispatcher).
    std::shared_ptr<MainThreadDispatcher> dispatcher_;
};

}  // namespace Engine
