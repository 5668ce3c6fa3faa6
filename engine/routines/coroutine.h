#pragma once
#include <memory>

#include "engine/core/fwd.h"
#include "engine/routines/routine.h"

namespace Engine {

namespace detail {
struct RoutineRecord;
}

// The handle of a started routine: copyable, safe to keep after the routine (or its world)
// is gone, and what StopCoroutine takes. A routine co_awaiting it waits for that routine
// to end.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<detail::RoutineRecord> record) : record_(std::move(record)) {}

    // Started and neither finished nor stopped.
    bool IsRunning() const;
    const std::shared_ptr<detail::RoutineRecord>& record() const { return record_; }
    friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.record_ == b.record_; }

private:
    std::shared_ptr<detail::RoutineRecord> record_;
};

// Starts a routine hosted by a component; its first step runs before this returns. It
// runs until it ends, is stopped, or the host's object is deactivated or destroyed (or the
// host component is destroyed); disabling the component does not stop it. On an inactive
// object nothing starts (an error is logged) and the handle is empty.
Coroutine StartCoroutine(Component& host, Routine routine);
// Stops a routine: it runs no further step (a routine stopping itself finishes its current
// step first). An empty or ended handle is ignored.
void StopCoroutine(const Coroutine& coroutine);
void StopAllCoroutines(Component& host);

}  // namespace Engine
