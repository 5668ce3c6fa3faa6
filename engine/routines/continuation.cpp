#include "engine/routines/continuation.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"

namespace Engine {

Continuation Continuation::ForFrame(std::coroutine_handle<> frame,
                                    std::shared_ptr<MainThreadDispatcher> dispatcher) {
    Continuation c;
    c.frame_ = frame;
    c.dispatcher_ = std::move(dispatcher);
    return c;
}

Continuation Continuation::ForCallback(UniqueFunction callback,
                                       std::shared_ptr<MainThreadDispatcher> dispatcher) {
    Continuation c;
    c.callback_ = std::move(callback);
    c.dispatcher_ = std::move(dispatcher);
    return c;
}

Continuation::Continuation(Continuation&& other) noexcept
    : frame_(std::exchange(other.frame_, {})),
      callback_(std::move(other.callback_)),
      dispatcher_(std::move(other.dispatcher_)) {}

Continuation& Continuation::operator=(Continuation&& other) noexcept {
    if (this != &other) {
        Abandon();
        frame_ = std::exchange(other.frame_, {});
        callback_ = std::move(other.callback_);
        dispatcher_ = std::move(other.dispatcher_);
    }
    return *this;
}

Continuation::~Continuation() {
    Abandon();
}

void Continuation::Disarm() {
    frame_ = {};
    callback_.Reset();
    dispatcher_.reset();
}

void Continuation::Dispatch() {
    if (!dispatcher_ || dispatcher_->IsMainThread()) {
        Run();
        return;
    }
    // The posted closure must not own the dispatcher it sits in (that would be a cycle).
    auto dispatcher = std::move(dispatcher_);
    dispatcher->Post([c = std::move(*this)]() mutable { c.Run(); });
}

void Continuation::Run() {
    dispatcher_.reset();
    if (auto frame = std::exchange(frame_, {})) {
        frame.resume();
        return;
    }
    if (callback_) {
        UniqueFunction callback = std::move(callback_);
        try {
            callback();
        } catch (...) {
            Log::Error("[Tasks] A task continuation threw: {}", DescribeException(std::current_exception()));
        }
    }
}

void Continuation::Abandon() {
    if (auto frame = std::exchange(frame_, {})) frame.destroy();
    callback_.Reset();
    dispatcher_.reset();
}

}  // namespace Engine
