/*
 * Checks that an awaited lock is granted in the order of asking and passes over waiters that have
 * gone. Hold takes the lock, waits on a gate the test opens, and logs its entry and exit, so the
 * log shows who held the lock when.
 */
#include "engine/routines/async_lock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/routines/coroutine_host.h"

namespace {

using namespace Engine;
using Log = std::vector<std::string>;

Task<void> Hold(AsyncLock* lock, Task<void> gate, Log* log, std::string name) {
    // The lock is held as long as this local lives. It is released after the "out" entry, which is
    // why "A out" comes before "C in".
    auto held = co_await lock->LockAsync();
    log->push_back(name + " in");
    co_await gate;
    log->push_back(name + " out");
}

TEST(AsyncLock, WaitersGetTheLockInTheOrderTheyAsked) {
    AsyncLock lock;
    Log log;
    TaskCompletionSource<void> gateA, gateB, gateC;
    Task<void> a = Hold(&lock, gateA.task(), &log, "A");
    // C asks before B, so arrival order differs from the order of names.
    Task<void> c = Hold(&lock, gateC.task(), &log, "C");
    Task<void> b = Hold(&lock, gateB.task(), &log, "B");
    EXPECT_EQ(log, (Log{"A in"}));
    EXPECT_EQ(lock.waitingCount(), 2u);
    // Opening B's gate first changes nothing: B does not hold the lock yet.
    gateB.TrySetResult();
    EXPECT_EQ(log, (Log{"A in"}));
    // A leaving hands over inline, to the first to ask after it.
    gateA.TrySetResult();
    EXPECT_EQ(log, (Log{"A in", "A out", "C in"}));
    // B's gate is already open, so B enters and leaves within this one call.
    gateC.TrySetResult();
    EXPECT_EQ(log, (Log{"A in", "A out", "C in", "C out", "B in", "B out"}));
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(a.IsCompletedSuccessfully() && b.IsCompletedSuccessfully() && c.IsCompletedSuccessfully());
}

Routine HoldInRoutine(AsyncLock* lock, Log* log) {
    auto held = co_await lock->LockAsync();
    log->push_back("routine in");
}

TEST(AsyncLock, AWaiterThatWentAwayDoesNotKeepTheLock) {
    World world;
    auto* host = world.CreateGameObject("Host")->AddComponent<CoroutineHost>();
    AsyncLock lock;
    Log log;
    TaskCompletionSource<void> gate, never;
    Task<void> first = Hold(&lock, gate.task(), &log, "first");
    host->StartCoroutine(HoldInRoutine(&lock, &log));
    // This holder is still suspended when the test ends; the lock and log are declared earlier and
    // so are destroyed after it.
    Task<void> last = Hold(&lock, never.task(), &log, "last");
    world.Destroy(host);
    // The step lets the destruction take effect before the lock is released.
    world.Step(1);
    gate.TrySetResult();
    EXPECT_EQ(log, (Log{"first in", "first out", "last in"}));
}

}  // namespace
