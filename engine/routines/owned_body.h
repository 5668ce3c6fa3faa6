#pragma once
#include <coroutine>
#include <memory>

#include "engine/core/fwd.h"
#include "engine/core/ref.h"

namespace Engine {

class MainThreadDispatcher;
class Owner;
class TaskOwners;
class TaskStateBase;

namespace detail {

// An owned task body as its owner's registry and its continuations see it. Shared, so that a
// continuation still waiting when the frame was freed (its owner went) finds it gone. Main
// thread only.
struct OwnedBody : std::enable_shared_from_this<OwnedBody> {
    // Null once the frame is gone (finished, canceled or abandoned).
    std::coroutine_handle<> frame;
    // Frees the frame and ends the task canceled; with `later`, the awaiters hear it in the
    // next drain of the dispatcher rather than from in here.
    void (*cancel)(std::coroutine_handle<> frame, bool later) = nullptr;
    Ref<Object> owner;
    const Object* ownerKey = nullptr;
    TaskOwners* registry = nullptr;  // null once the registry let go of it
    bool suspended = false;          // waiting at a co_await: the frame may be freed from outside
    bool ownerGone = false;

    bool OwnerLost() const { return ownerGone || !owner; }
    // At a resume point: goes on with the body, or ends it canceled when the owner is gone.
    void Resume() {
        if (!frame) return;
        if (OwnerLost()) {
            Cancel(false);
            return;
        }
        suspended = false;
        frame.resume();
    }
    void Cancel(bool later) {
        if (auto f = frame) cancel(f, later);
    }
    // What it waited for can never happen: the frame is freed and the task stays pending.
    void Abandon() {
        if (auto f = frame) f.destroy();
    }
};

// Ties a new owned body to its owner: registers it with the owner's world (task_owners.cpp)
// and gives the dispatcher it resumes through; null, with ownerGone, when the owner is gone.
std::shared_ptr<MainThreadDispatcher> AdoptOwnedBody(const std::shared_ptr<OwnedBody>& body,
                                                     const Owner& owner, TaskStateBase& state);
// The frame is going: the registry lets go of the body.
void ReleaseOwnedBody(OwnedBody& body);
// Completes an ended body's task canceled: now, or (later) in the dispatcher's next drain.
void CompleteCanceled(std::shared_ptr<TaskStateBase> state,
                      const std::shared_ptr<MainThreadDispatcher>& dispatcher, bool later);

}  // namespace detail

}  // namespace Engine
