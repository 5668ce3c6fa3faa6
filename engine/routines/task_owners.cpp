#include "engine/routines/task_owners.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/routines/main_thread_queue.h"

namespace Engine {

using detail::OwnedBody;

TaskOwners::TaskOwners(World& world)
    // The queue is created first, so it outlives the registry.
    : dispatcher_(world.GetOrCreateSystem<MainThreadQueue>().dispatcher()) {
    destroyed_ = world.componentDestroyed().Subscribe([this](Component& c) { OnComponentDestroyed(c); });
}

TaskOwners::~TaskOwners() {
    destroyed_.Disconnect();
    // Owners die before the world's systems, so normally nothing is left; whatever is, is
    // freed when its dispatcher closes.
    for (auto& [key, bodies] : byOwner_)
        for (auto& body : bodies) body->registry = nullptr;
    byOwner_.clear();
}

size_t TaskOwners::PendingCountOf(const Owner& owner) const {
    auto it = byOwner_.find(owner.object());
    return it == byOwner_.end() ? 0 : it->second.size();
}

void TaskOwners::Add(const std::shared_ptr<OwnedBody>& body) {
    if (std::find(ending_.begin(), ending_.end(), body->ownerKey) != ending_.end()) {
        body->ownerGone = true;
        return;
    }
    body->registry = this;
    byOwner_[body->ownerKey].push_back(body);
    ++count_;
}

void TaskOwners::Remove(OwnedBody& body) {
    body.registry = nullptr;
    auto it = byOwner_.find(body.ownerKey);
    if (it == byOwner_.end()) return;
    auto& list = it->second;
    auto pos = std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.get() == &body; });
    if (pos == list.end()) return;
    std::swap(*pos, list.back());
    list.pop_back();
    --count_;
    if (list.empty()) byOwner_.erase(it);
}

void TaskOwners::OnComponentDestroyed(Component& component) {
    if (byOwner_.empty()) return;
    EndOwner(&component);
    // A game object ends with its transform, the last of it to go.
    if (&component == &component.gameObject().transform()) EndOwner(&component.gameObject());
}

void TaskOwners::EndOwner(const Object* key) {
    auto it = byOwner_.find(key);
    if (it == byOwner_.end()) return;
    std::vector<std::shared_ptr<OwnedBody>> bodies = std::move(it->second);
    byOwner_.erase(it);
    count_ -= bodies.size();
    // Every body is marked first: freeing one frame runs destructors that could otherwise
    // resume a sibling body of the same owner.
    for (auto& body : bodies) {
        body->ownerGone = true;
        body->registry = nullptr;
    }
    ending_.push_back(key);
    for (auto& body : bodies)
        if (body->suspended) body->Cancel(true);
    ending_.pop_back();
}

namespace detail {

std::shared_ptr<MainThreadDispatcher> AdoptOwnedBody(const std::shared_ptr<OwnedBody>& body,
                                                     const Owner& owner, TaskStateBase& state) {
    Object* object = owner.object();
    if (!object) {
        body->ownerGone = true;
        return nullptr;
    }
    body->owner = object;
    body->ownerKey = object;
    TaskOwners& registry = object->world().GetOrCreateSystem<TaskOwners>();
    registry.Add(body);
    state.SetHome(registry.dispatcher());
    return registry.dispatcher();
}

namespace {
// Cancels the task when it runs, or when it is dropped without running (its dispatcher closed
// first), so awaiters elsewhere are never left waiting.
struct CancelLater {
    std::shared_ptr<TaskStateBase> state;
    CancelLater(CancelLater&&) noexcept = default;
    explicit CancelLater(std::shared_ptr<TaskStateBase> s) : state(std::move(s)) {}
    ~CancelLater() {
        if (state) state->TrySetCanceled();
    }
    void operator()() {
        if (auto s = std::move(state)) s->TrySetCanceled();
    }
};
}  // namespace

void ReleaseOwnedBody(OwnedBody& body) {
    body.frame = {};
    if (TaskOwners* registry = body.registry) registry->Remove(body);
}

void CompleteCanceled(std::shared_ptr<TaskStateBase> state,
                      const std::shared_ptr<MainThreadDispatcher>& dispatcher, bool later) {
    if (later && dispatcher) {
        dispatcher->Post(CancelLater(std::move(state)));
        return;
    }
    state->TrySetCanceled();
}

}  // namespace detail

}  // namespace Engine
