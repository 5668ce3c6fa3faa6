#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/routines/main_thread_dispatcher.h"
#include "engine/routines/owned_body.h"
#include "engine/routines/owner.h"
#include "engine/routines/task_state.h"

namespace Engine {

// Keeps the world's owned task bodies (Owned<T>) by owner and ends them with it: when a
// component is destroyed (for a game object, its transform), every body it owns that waits at
// a co_await has its frame freed there and then (its locals go while the owner still
// exists) and its task ends canceled, the awaiters hearing it in phase 4 of the next frame;
// a body running at that moment ends at its next co_await. Deactivation does not end them.
class TaskOwners : public WorldSystem {
public:
    explicit TaskOwners(World& world);
    ~TaskOwners() override;
    TaskOwners(const TaskOwners&) = delete;
    TaskOwners& operator=(const TaskOwners&) = delete;

    // The owned bodies waiting or running, in all or for one owner.
    size_t pendingCount() const { return count_; }
    size_t PendingCountOf(const Owner& owner) const;
    // The world's main-thread dispatcher, which owned bodies resume through.
    const std::shared_ptr<MainThreadDispatcher>& dispatcher() const { return dispatcher_; }

    // Called by the owned promise.
    void Add(const std::shared_ptr<detail::OwnedBody>& body);
    void Remove(detail::OwnedBody& body);

private:
    void OnComponentDestroyed(Component& component);
    void EndOwner(const Object* key);

    std::shared_ptr<MainThreadDispatcher> dispatcher_;
    std::unordered_map<const Object*, std::vector<std::shared_ptr<detail::OwnedBody>>> byOwner_;
    // Owners being ended: a body started for one of them begins with its owner gone.
    std::vector<const Object*> ending_;
    size_t count_ = 0;
    Connection destroyed_;
};

}  // namespace Engine
