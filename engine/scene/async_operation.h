#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The progress of an asynchronous scene load or unload: completes on a later frame, with
// success or failure; every copy sees the same operation.
class AsyncOperation {
public:
    AsyncOperation() = default;

    bool IsValid() const { return state_ != nullptr; }
    bool isDone() const { return state_ && state_->done; }
    // 0 while waiting, 1 once done.
    float progress() const { return state_ ? state_->progress : 0.0f; }
    bool succeeded() const { return state_ && state_->succeeded; }
    // Why it failed; empty otherwise.
    const std::string& error() const;
    // The handle of the scene it loaded or unloaded (World::FindScene), 0 when none.
    int sceneHandle() const { return state_ ? state_->sceneHandle : 0; }
    // Runs when the operation completes, or at once when it already has.
    void OnCompleted(std::function<void(const AsyncOperation&)> callback) const;

private:
    friend class SceneManager;
    struct State {
        bool done = false;
        bool succeeded = false;
        float progress = 0.0f;
        int sceneHandle = 0;
        std::string error;
        std::vector<std::function<void(const AsyncOperation&)>> callbacks;
    };
    static AsyncOperation Start();
    void Complete(bool succeeded, int sceneHandle, std::string error) const;

    std::shared_ptr<State> state_;
};

}  // namespace Engine
