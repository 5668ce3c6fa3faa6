#pragma once
#include <coroutine>
#include <memory>

#include "engine/routines/main_thread_dispatcher.h"
#include "engine/routines/unique_function.h"

namespace Engine {

// How a finished task gets back to one awaiter: resume a suspended task frame, or call a
// callback (a routine's resume, WhenAny, Forget). On its dispatcher's thread, or with no
// dispatcher, it runs inline; from any other thread it is posted to that dispatcher.
// Dropped without running it abandons: a frame is destroyed (what it waited for can never
// happen, so it would only leak), a callback is dropped.
class Continuation {
public:
    Continuation() = default;
    static Continuation ForFrame(std::coroutine_handle<> frame,
                                 std::shared_ptr<MainThreadDispatcher> dispatcher);
    static Continuation ForCallback(UniqueFunction callback,
                                    std::shared_ptr<MainThreadDispatcher> dispatcher);
    Continuation(Continuation&& other) noexcept;
    Continuation& operator=(Continuation&& other) noexcept;
    ~Continuation();

    // Lets go of the frame without destroying it: the awaiter resumes by itself.
    void Disarm();
    // Runs now or posts, as described above; consumes the continuation.
    void Dispatch();

private:
    void Run();
    void Abandon();

    std::coroutine_handle<> frame_;
    UniqueFunction callback_;
    std::shared_ptr<MainThreadDispatcher> dispatcher_;
};

}  // namespace Engine
