/*
 * Implements a handle whose copies share one State, so completing through one copy is seen by all
 * of them.
 */
#include "engine/scene/async_operation.h"

namespace Engine {

const std::string& AsyncOperation::error() const {
    static const std::string none;
    return state_ ? state_->error : none;
}

void AsyncOperation::OnCompleted(std::function<void(const AsyncOperation&)> callback) const {
    if (!state_ || !callback) return;
    if (state_->done)
        callback(*this);
    else
        state_->callbacks.push_back(std::move(callback));
}

AsyncOperation AsyncOperation::Start() {
    AsyncOperation op;
    op.state_ = std::make_shared<State>();
    return op;
}

void AsyncOperation::Complete(bool succeeded, int sceneHandle, std::string error) const {
    if (!state_ || state_->done) return;
    // The result is written before the callbacks run, and done makes a second Complete a no-op.
    state_->done = true;
    state_->succeeded = succeeded;
    state_->progress = 1.0f;
    state_->sceneHandle = sceneHandle;
    state_->error = std::move(error);
    // Moved out first: a callback that holds a copy of the operation would otherwise keep the
    // State alive through its own list.
    auto callbacks = std::move(state_->callbacks);
    state_->callbacks.clear();
    for (auto& callback : callbacks) callback(*this);
}

}  // namespace Engine
