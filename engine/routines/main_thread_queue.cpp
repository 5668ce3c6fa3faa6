/*
 * Ties a dispatcher to a world: current on the creating thread, drained by an Update hook, closed
 * with the queue.
 */
#include "engine/routines/main_thread_queue.h"

namespace Engine {

MainThreadQueue::MainThreadQueue(World& world) : dispatcher_(std::make_shared<MainThreadDispatcher>()) {
    MainThreadDispatcher::Install(dispatcher_);
    hook_ = world.AddHook(FramePhase::Update, HookOrder::MainThreadQueue,
                          [d = dispatcher_.get()] { d->Drain(); });
}

MainThreadQueue::~MainThreadQueue() {
    // The hook goes first because it holds a raw dispatcher pointer. Close precedes Uninstall, so
    // code run while freeing still finds this dispatcher current.
    hook_.Reset();
    dispatcher_->Close();
    MainThreadDispatcher::Uninstall(*dispatcher_);
}

bool MainThreadQueue::Post(std::function<void()> work) {
    return dispatcher_->Post(std::move(work));
}

void MainThreadQueue::SetUnobservedExceptionHandler(MainThreadDispatcher::UnobservedHandler handler) {
    dispatcher_->SetUnobservedExceptionHandler(std::move(handler));
}

}  // namespace Engine
