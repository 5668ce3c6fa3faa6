/*
 * Checks how a coroutine tied to an owner, a component or a game object, ends when that owner
 * goes. The bodies wait on sources the tests complete by hand and write to a shared log, in which
 * a local note records when a frame is freed and whether its owner was still alive. Stepping the
 * world advances frames, carries out deferred destruction and delivers the cancellation to whoever
 * awaits the task. Other tests cover deactivation, owned tasks awaiting each other, and two worlds
 * on one thread.
 */
#include "engine/routines/owned.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/world.h"
#include "engine/routines/coroutine_host.h"
#include "engine/routines/main_thread_queue.h"
#include "engine/routines/task_completion_source.h"
#include "engine/routines/task_owners.h"
#include "engine/routines/tasks.h"
#include "tests/engine/routines/routine_test_support.h"

namespace {

using namespace Engine;
using Log = Engine::Testing::Journal;

std::string FrameOf(World& world) {
    return std::to_string(world.time().frameCount());
}

// Notes, as a body's frame is freed, whether its owner was still there.
struct FreedNote {
    Log* log;
    Owner owner;
    std::string what;
    // Runs whether the body finishes or its frame is destroyed while suspended. It uses only its
    // own copies and the log, never the component, because the owner may already be gone by then.
    ~FreedNote() {
        log->push_back(what + (owner.IsAlive() ? " freed with its owner" : " freed after its owner"));
    }
};

// Owned bodies as components write them: member coroutines that use the component freely.
class Holder : public Component {
public:
    // Must be set before Relay or Consume is called, since both write through it.
    Log* log = nullptr;

    // Returns its input plus one, so a result shows that the body really ran to its end. The note
    // is the first local and therefore the last destroyed, which puts its entry after "got".
    Owned<int> Relay(Task<int> input) {
        FreedNote note{log, Owner(*this), gameObject().name()};
        const int value = co_await input;
        log->push_back(gameObject().name() + " got " + std::to_string(value));
        co_return value + 1;
    }
    // Catches the cancellation of the task it awaits, not its own: when this holder goes, the
    // frame is freed at the co_await and the handler does not run.
    Owned<void> Consume(Task<int> other) {
        FreedNote note{log, Owner(*this), gameObject().name()};
        try {
            const int value = co_await other;
            log->push_back(gameObject().name() + " got " + std::to_string(value));
        } catch (const OperationCanceled&) {
            log->push_back(gameObject().name() + " caught the cancellation in frame " + FrameOf(world()));
        }
    }
};

// A plain task with no owner, so it outlives the holder and can report what became of the task. As
// it swallows the cancellation, it completes successfully itself.
Task<void> Observe(Task<int> task, World* world, Log* log) {
    try {
        const int value = co_await task;
        log->push_back("observer got " + std::to_string(value));
    } catch (const OperationCanceled&) {
        log->push_back("observer saw the cancellation in frame " + FrameOf(*world));
    }
}

TEST(OwnedTask, AnOwnerDestroyedMidAwaitNeverResumesTheBodyAndItsAwaiterSeesCancellation) {
    enum class Away { DestroyComponent, DestroyObject, DestroyObjectNow };
    for (Away away : {Away::DestroyComponent, Away::DestroyObject, Away::DestroyObjectNow}) {
        SCOPED_TRACE(static_cast<int>(away));
        World world;
        Log log;
        GameObject* go = world.CreateGameObject("Holder");
        auto* holder = go->AddComponent<Holder>();
        holder->log = &log;
        TaskCompletionSource<int> input;
        Task<int> relayed = holder->Relay(input.task());
        Task<void> observer = Observe(relayed, &world, &log);
        // Frame 1 passes with everything suspended, so the destruction below really hits a body in
        // the middle of its wait.
        world.Step(1);
        switch (away) {
            case Away::DestroyComponent:
                world.Destroy(holder);  // at the end of frame 2
                break;
            case Away::DestroyObject:
                world.Destroy(go);
                break;
            case Away::DestroyObjectNow:
                world.DestroyImmediate(go);  // between frames 1 and 2
                break;
        }
        // Two frames are needed for the deferred cases: the owner goes at the end of frame 2 and
        // the observer hears of it in frame 3. Immediate destruction is already heard of in frame
        // 2.
        world.Step(2);
        input.TrySetResult(41);  // resumes nobody now
        world.Step(1);
        // The frame goes with the owner (its locals while the owner is still there); whoever
        // awaits the task hears of it in phase 4 of the frame after.
        const std::string heard = away == Away::DestroyObjectNow ? "2" : "3";
        EXPECT_EQ(log,
                  (Log{"Holder freed with its owner", "observer saw the cancellation in frame " + heard}));
        EXPECT_TRUE(relayed.IsCanceled());
        EXPECT_TRUE(observer.IsCompletedSuccessfully());
        // The ended task must also leave the world's list of owned tasks, or entries would pile up
        // as owners come and go.
        EXPECT_EQ(world.GetOrCreateSystem<TaskOwners>().pendingCount(), 0u);
    }
}

// An owned body whose owner is a game object rather than one of its components.
Owned<int> WaitForObject(Owner owner, Task<int> input, Log* log) {
    // The owner arrives by value and is copied into the note, so the aliveness check does not
    // depend on a pointer to the object.
    FreedNote note{log, owner, "body"};
    const int value = co_await input;
    log->push_back("body got " + std::to_string(value));
    co_return value + 1;
}

TEST(OwnedTask, ATaskOwnedByAGameObjectEndsCanceledWhenTheObjectIsDestroyed) {
    for (const bool now : {false, true}) {
        SCOPED_TRACE(now ? "destroyed at once" : "destroyed at the end of the frame");
        World world;
        Log log;
        GameObject* go = world.CreateGameObject("Owner");
        go->AddComponent<Holder>();  // a component of its own goes with it, and owns nothing
        TaskCompletionSource<int> input;
        Task<int> waiting = WaitForObject(Owner(*go), input.task(), &log);
        Task<void> observer = Observe(waiting, &world, &log);
        world.Step(1);
        // One entry, the body itself: the observer has no owner, and the Holder component started
        // nothing.
        ASSERT_EQ(world.GetOrCreateSystem<TaskOwners>().pendingCount(), 1u);
        if (now)
            world.DestroyImmediate(go);
        else
            world.Destroy(go);
        world.Step(2);
        // Ended while its input is still to come: nothing else would ever wake it.
        EXPECT_TRUE(waiting.IsCanceled());
        EXPECT_TRUE(observer.IsCompletedSuccessfully());
        input.TrySetResult(41);  // resumes nobody now
        world.Step(1);
        const std::string heard = now ? "2" : "3";
        EXPECT_EQ(log, (Log{"body freed with its owner", "observer saw the cancellation in frame " + heard}));
        EXPECT_EQ(world.GetOrCreateSystem<TaskOwners>().pendingCount(), 0u);
    }
}

// Destroys its owner from inside its own body. The running frame cannot be freed under its own
// feet, so it carries on to the next co_await and ends there.
Owned<void> TearsDownItsOwner(Owner owner, World* world, GameObject* go, Log* log) {
    FreedNote note{log, owner, "body"};
    log->push_back("runs");
    world->DestroyImmediate(go);
    log->push_back("goes on to its next co_await");
    // The awaited task is already complete, so there is nothing to wait for; the co_await still
    // ends the body because its owner is gone. The entry after it must therefore stay out of the
    // log.
    co_await Task<void>::CompletedTask();
    log->push_back("passed the co_await");
}

TEST(OwnedTask, ABodyWhoseOwnerGoesWhileItRunsEndsAtItsNextAwait) {
    World world;
    Log log;
    GameObject* go = world.CreateGameObject("Owner");
    Task<void> task = TearsDownItsOwner(Owner(*go), &world, go, &log);
    // No step has been made: the body has run, ended and been freed inside the call that started
    // it, and its note finds the owner gone.
    EXPECT_EQ(log, (Log{"runs", "goes on to its next co_await", "body freed after its owner"}));
    EXPECT_TRUE(task.IsCanceled());

    // A body started for an owner that is already gone ends at its first co_await too.
    log.clear();
    Task<void> orphan = TearsDownItsOwner(Owner(), &world, nullptr, &log);
    EXPECT_EQ(log, (Log{"runs", "goes on to its next co_await", "body freed after its owner"}));
    EXPECT_TRUE(orphan.IsCanceled());
}

Routine AwaitInRoutine(Task<int> task, Log* log) {
    const int value = co_await task;
    log->push_back("routine got " + std::to_string(value));
}

// Both inputs are completed after the deactivation. The routine was stopped, so "routine got 1" is
// absent, while the owned task of the same object still resumes and returns 2 + 1 = 3.
TEST(OwnedTask, DeactivationStopsTheOwnersRoutinesButNotItsTasks) {
    World world;
    Log log;
    GameObject* go = world.CreateGameObject("Holder");
    auto* host = go->AddComponent<CoroutineHost>();
    auto* holder = go->AddComponent<Holder>();
    holder->log = &log;
    TaskCompletionSource<int> forRoutine, forTask;
    host->StartCoroutine(AwaitInRoutine(forRoutine.task(), &log));
    Task<int> relayed = holder->Relay(forTask.task());
    go->SetActive(false);
    forRoutine.TrySetResult(1);
    forTask.TrySetResult(2);
    world.Step(1);
    EXPECT_EQ(host->runningCount(), 0u);
    EXPECT_EQ(log, (Log{"Holder got 2", "Holder freed with its owner"}));
    EXPECT_EQ(relayed.Result(), 3);
}

TEST(OwnedTask, AnOwnersTaskAwaitedByAnotherOwnersTaskEndsWithTheOneThatGoes) {
    for (bool awaitedOneGoes : {true, false}) {
        SCOPED_TRACE(awaitedOneGoes);
        World world;
        Log log;
        auto* a = world.CreateGameObject("A")->AddComponent<Holder>();
        auto* b = world.CreateGameObject("B")->AddComponent<Holder>();
        a->log = b->log = &log;
        TaskCompletionSource<int> gate;
        // A's task awaits B's, which awaits the gate. Destroying either end shows which way a
        // cancellation travels: from the awaited task to its awaiter, but not back.
        Task<int> fromB = b->Relay(gate.task());
        Task<void> consumed = a->Consume(fromB);
        world.DestroyImmediate(&(awaitedOneGoes ? b : a)->gameObject());
        // Gives A a frame to hear of B's end before the gate opens, so the value 7 cannot be what
        // wakes it.
        world.Step(1);
        gate.TrySetResult(7);
        world.Step(1);
        if (awaitedOneGoes) {
            // A hears B's end as OperationCanceled out of its co_await, and carries on.
            EXPECT_EQ(log, (Log{"B freed with its owner", "A caught the cancellation in frame 1",
                                "A freed with its owner"}));
            EXPECT_TRUE(fromB.IsCanceled());
            EXPECT_TRUE(consumed.IsCompletedSuccessfully());
        } else {
            // A's body is gone; B, which A was waiting for, is not touched.
            EXPECT_EQ(log, (Log{"A freed with its owner", "B got 7", "B freed with its owner"}));
            EXPECT_TRUE(consumed.IsCanceled());
            // B ran on without its awaiter: 7 + 1 = 8.
            EXPECT_EQ(fromB.Result(), 8);
        }
    }
}

TEST(OwnedTask, TwoWorldsOnOneThreadEachResumeTheirOwnBodies) {
    World first, second;
    Log log;
    auto* one = first.CreateGameObject("First")->AddComponent<Holder>();
    auto* two = second.CreateGameObject("Second")->AddComponent<Holder>();
    one->log = two->log = &log;
    TaskCompletionSource<int> a, b;
    Task<int> inFirst = one->Relay(a.task());
    Task<int> inSecond = two->Relay(b.task());
    // The second world's queue is the thread's current one now; each body still goes home.
    ASSERT_EQ(MainThreadDispatcher::Current(), second.GetOrCreateSystem<MainThreadQueue>().dispatcher());
    // Both sources are completed off the main thread. The bodies must not run there; each waits
    // for a step of the world its holder belongs to.
    std::thread worker([a, b]() mutable {
        a.TrySetResult(1);
        b.TrySetResult(2);
    });
    worker.join();
    // Stepping only the first world must leave the second body waiting, even though its input is
    // complete as well.
    first.Step(1);
    EXPECT_EQ(log, (Log{"First got 1", "First freed with its owner"}));
    second.Step(1);
    EXPECT_EQ(log, (Log{"First got 1", "First freed with its owner", "Second got 2",
                        "Second freed with its owner"}));
    // (1 + 1) + (2 + 1) = 5.
    EXPECT_EQ(inFirst.Result() + inSecond.Result(), 5);
}

}  // namespace
