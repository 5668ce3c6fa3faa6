#pragma once
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/routines/continuation.h"
#include "engine/routines/routine_waits.h"
#include "engine/routines/task.h"

namespace Engine {

class Routine;
class Coroutine;

namespace detail {

struct RoutineRecord;
class RoutinePromise;

// What a suspended routine waits for.
enum class RoutineWaitKind : uint8_t {
    None,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Seconds,
    SecondsRealtime,
    Custom,
    Routine,  // another started routine to end
    Task,
};

// One wait as the scheduler files it.
struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    double seconds = 0.0;
    CustomWait* custom = nullptr;
    std::shared_ptr<RoutineRecord> other;
};

// The scheduler side of a suspension (routine_scheduler.cpp).
void SuspendRoutine(std::coroutine_handle<RoutinePromise> leaf, RoutineWait wait);
// Files the routine as waiting for a task; the continuation resumes it through the
// scheduler (checking that it still runs), on the main thread.
Continuation RoutineTaskContinuation(std::coroutine_handle<RoutinePromise> leaf);
// False (with a logged error) for a routine that has already been started elsewhere.
bool CheckRoutineNotStarted(std::coroutine_handle<RoutinePromise> routine);

// Awaits a frame or time wait, a custom wait or another started routine.
struct RoutineWaitAwaiter {
    static RoutineWaitAwaiter Of(RoutineWaitKind kind, double seconds = 0.0, CustomWait* custom = nullptr) {
        RoutineWaitAwaiter a;
        a.wait.kind = kind;
        a.wait.seconds = seconds;
        a.wait.custom = custom;
        return a;
    }
    RoutineWait wait;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<RoutinePromise> leaf) { SuspendRoutine(leaf, std::move(wait)); }
    void await_resume() const noexcept {}
};

// Runs a routine inside the awaiting one (a nested `yield return Inner()`): its first step
// runs at once, and the outer one goes on in the same step as the inner one ends.
struct NestedRoutineAwaiter {
    std::coroutine_handle<RoutinePromise> child;
    bool ran = false;
    bool await_ready() const noexcept;
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept;
    void await_resume() const;
};

// Awaits a task from a routine; the result (or fault) comes out of the co_await.
template <typename T>
struct RoutineTaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const noexcept { return !state || !state->IsPending(); }
    bool await_suspend(std::coroutine_handle<RoutinePromise> leaf) {
        Continuation c = RoutineTaskContinuation(leaf);
        if (state->TryAddContinuation(c)) return true;
        c.Disarm();
        return false;
    }
    T await_resume() {
        if (!state) throw OperationCanceled();
        return state->TakeForAwaiter();
    }
};

// Ends a nested routine by going straight back to its parent; a root routine stays
// suspended at its end for the scheduler to free.
struct RoutineFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> frame) noexcept;
    void await_resume() const noexcept {}
};

// The promise of a routine: lazy (the scheduler runs its first step), and it only awaits
// the routine waits, other routines and tasks.
class RoutinePromise {
public:
    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    RoutineFinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    RoutineWaitAwaiter await_transform(NextFrame) const noexcept {
        return RoutineWaitAwaiter::Of(RoutineWaitKind::NextFrame);
    }
    RoutineWaitAwaiter await_transform(WaitForEndOfFrame) const noexcept {
        return RoutineWaitAwaiter::Of(RoutineWaitKind::EndOfFrame);
    }
    RoutineWaitAwaiter await_transform(WaitForFixedUpdate) const noexcept {
        return RoutineWaitAwaiter::Of(RoutineWaitKind::FixedStep);
    }
    RoutineWaitAwaiter await_transform(WaitForSeconds w) const noexcept {
        return RoutineWaitAwaiter::Of(RoutineWaitKind::Seconds, w.seconds);
    }
    RoutineWaitAwaiter await_transform(WaitForSecondsRealtime w) const noexcept {
        return RoutineWaitAwaiter::Of(RoutineWaitKind::SecondsRealtime, w.seconds);
    }
    template <typename W>
    requires std::derived_from<std::remove_cvref_t<W>, CustomWait> RoutineWaitAwaiter
    await_transform(W&& wait)
    const noexcept { return RoutineWaitAwaiter::Of(RoutineWaitKind::Custom, 0.0, &wait); }
    NestedRoutineAwaiter await_transform(Routine& routine) const noexcept;
    NestedRoutineAwaiter await_transform(Routine&& routine) const noexcept;
    // Waits until that routine has ended (finished or stopped).
    RoutineWaitAwaiter await_transform(const Coroutine& coroutine) const;
    template <typename T>
    RoutineTaskAwaiter<T> await_transform(const Task<T>& task) const {
        return {task.state()};
    }

    RoutineRecord* record = nullptr;
    std::coroutine_handle<RoutinePromise> parent;
    std::exception_ptr error;
    bool started = false;
};

}  // namespace detail

// A routine: a coroutine that runs in steps on the main thread, waiting for frames, time,
// conditions, other routines or tasks in between (co_await NextFrame{} and the other
// waits in routine_waits.h). Made by calling a function returning Routine; nothing runs
// until StartCoroutine (or until another routine awaits it). A routine function must not
// take references that die before it ends, nor be a capturing lambda.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;
    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> frame) : frame_(frame) {}
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (frame_) frame_.destroy();
            frame_ = std::exchange(other.frame_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (frame_) frame_.destroy();
    }

    // Has a frame that has not run yet.
    bool IsValid() const { return frame_ && !frame_.done() && !frame_.promise().started; }
    std::coroutine_handle<promise_type> frame() const { return frame_; }
    // Hands the frame over (to the scheduler).
    std::coroutine_handle<promise_type> Release() { return std::exchange(frame_, {}); }

private:
    std::coroutine_handle<promise_type> frame_;
};

namespace detail {

inline Routine RoutinePromise::get_return_object() noexcept {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}
inline NestedRoutineAwaiter RoutinePromise::await_transform(Routine& routine) const noexcept {
    return {routine.frame(), false};
}
inline NestedRoutineAwaiter RoutinePromise::await_transform(Routine&& routine) const noexcept {
    return {routine.frame(), false};
}

inline bool NestedRoutineAwaiter::await_ready() const noexcept {
    return !child || child.done() || !CheckRoutineNotStarted(child);
}

inline std::coroutine_handle<> NestedRoutineAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> parentFrame) noexcept {
    RoutinePromise& p = child.promise();
    p.record = parentFrame.promise().record;
    p.parent = parentFrame;
    p.started = true;
    ran = true;
    return child;
}

inline void NestedRoutineAwaiter::await_resume() const {
    if (ran && child.promise().error) std::rethrow_exception(child.promise().error);
}

inline std::coroutine_handle<> RoutineFinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> frame) noexcept {
    if (auto parentFrame = frame.promise().parent) return parentFrame;
    return std::noop_coroutine();
}

}  // namespace detail

}  // namespace Engine
