/*
 * Runs small logging coroutines on hosts in a World and compares their journals with the exact
 * frame and order expected. A routine's first step runs inside StartCoroutine; later steps run
 * while World::Step advances the frames, at a point set by what the routine awaits. The journal
 * entries carry the frame number, so one list comparison checks both timing and order. The tests
 * also cover how routines end: by handle, by host, by deactivation, by destruction or by an
 * exception. A flag set from a local's destructor shows when a coroutine frame has really been
 * freed.
 */
#include "engine/routines/routine_scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/coroutine_host.h"
#include "tests/engine/routines/routine_test_support.h"

namespace {

using namespace Engine;
using Log = Engine::Testing::Journal;

// Records its Update calls, so tests can see where in the frame a routine resumed.
using Recorder = Engine::Testing::UpdateRecorder;

// Marks when the frame that owns it is freed.
struct FrameGuard {
    bool* freed;
    // Runs when the frame's locals are destroyed, whether the body finished or the routine was
    // stopped while suspended.
    ~FrameGuard() { *freed = true; }
};

// The count is 0 until the first Step, so an entry ending in 0 was written before any frame ran.
std::string Stamp(World& world, const std::string& what) {
    return what + " " + std::to_string(world.time().frameCount());
}

// The loop has no exit, so this routine ends only when something outside stops it. That makes the
// guard's flag a sign of a stop, not of a normal finish.
Routine Ticker(World* world, Log* log, bool* freed) {
    FrameGuard guard{freed};
    log->push_back(Stamp(*world, "start"));
    for (;;) {
        co_await NextFrame{};
        log->push_back(Stamp(*world, "tick"));
    }
}

// Members are initialized in declaration order, and each one here uses those above it: the object
// needs the world, and the components need the object.
struct Fixture {
    World world;
    GameObject* object = world.CreateGameObject("Host");
    CoroutineHost* host = object->AddComponent<CoroutineHost>();
    Recorder* recorder = object->AddComponent<Recorder>();
    Log log;
    Fixture() { recorder->log = &log; }
};

TEST(RoutineScheduler, FirstStepRunsInsideStartAndNextFrameResumesAfterUpdate) {
    Fixture f;
    bool freed = false;
    Coroutine handle = f.host->StartCoroutine(Ticker(&f.world, &f.log, &freed));
    EXPECT_EQ(f.log, (Log{"start 0"}));
    EXPECT_TRUE(handle.IsRunning());
    // In both frames the recorder's line comes first, which places the NextFrame pass after
    // Update.
    f.world.Step(2);
    EXPECT_EQ(f.log, (Log{"start 0", "update 1", "tick 1", "update 2", "tick 2"}));
}

TEST(RoutineScheduler, RoutineStartedDuringUpdateWaitsForTheNextFrame) {
    // Started from a component's Update (before the routine pass of that frame).
    struct Starter : Component {
        Log* log = nullptr;
        bool* freed = nullptr;
        void Update() override {
            // The frame check starts a single routine; without it, each Update would start
            // another. The first step logs "start 1" inside this call, and the routine pass later
            // in frame 1 must leave it alone, so the first tick is in frame 2.
            if (world().time().frameCount() == 1) Engine::StartCoroutine(*this, Ticker(&world(), log, freed));
        }
    };
    World world;
    Log log;
    bool freed = false;
    auto* starter = world.CreateGameObject("Starter")->AddComponent<Starter>();
    starter->log = &log;
    starter->freed = &freed;
    world.Step(2);
    EXPECT_EQ(log, (Log{"start 1", "tick 2"}));
}

// Any other kind would skip both waits and log within the first step.
Routine WaitThen(World* world, Log* log, int kind, float seconds) {
    if (kind == 0) co_await WaitForSeconds{seconds};
    if (kind == 1) co_await WaitForSecondsRealtime{seconds};
    log->push_back(Stamp(*world, "resumed"));
}

TEST(RoutineScheduler, TimedWaitsCountScaledOrRealTime) {
    struct Case {
        const char* name;
        int kind;  // 0 scaled, 1 realtime
        float seconds;
        float timeScale;
        // The frame on which the wait must end. For a scaled wait it is seconds / timeScale * 60,
        // so 1 second at scale 0.5 gives 120; for a realtime wait it is seconds * 60, so 0.5 gives
        // 30 whatever the scale.
        int64_t frame;  // at 60 frames per second
    };
    const Case cases[] = {
        {"scaled at scale 1", 0, 1.0f, 1.0f, 60},
        {"scaled at half scale takes two real seconds", 0, 1.0f, 0.5f, 120},
        {"realtime ignores half scale", 1, 1.0f, 0.5f, 60},
        {"realtime runs at scale 0", 1, 0.5f, 0.0f, 30},
        {"zero seconds still waits a frame", 0, 0.0f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // With no log the recorder stays silent, leaving only the routine's own lines to compare.
        f.recorder->log = nullptr;
        f.world.time().SetTimeScale(c.timeScale);
        f.host->StartCoroutine(WaitThen(&f.world, &f.log, c.kind, c.seconds));
        // Stops one frame short and finds nothing, then takes one more, which pins the exact
        // frame: 59 and 1 for the first case. The zero-second case steps 0 frames here and resumes
        // on frame 1.
        f.world.Step(static_cast<int>(c.frame) - 1);
        EXPECT_TRUE(f.log.empty());
        f.world.Step(1);
        EXPECT_EQ(f.log, (Log{"resumed " + std::to_string(c.frame)}));
        if (c.kind == 1) {
            EXPECT_NEAR(f.world.time().realtimeSinceStartupAsDouble(), c.frame / 60.0, 1e-6);
        }
    }
    // Game time stands still at scale 0: a scaled wait never ends.
    Fixture f;
    f.recorder->log = nullptr;
    f.world.time().SetTimeScale(0.0f);
    f.host->StartCoroutine(WaitThen(&f.world, &f.log, 0, 0.1f));
    // That is five real seconds, fifty times the wait, yet no game time passes.
    f.world.Step(300);
    EXPECT_TRUE(f.log.empty());
}

// A resume in the wrong phase writes a label with a question mark, so the mistake shows up in the
// journal comparison.
Routine PhaseProbe(World* world, Log* log) {
    co_await WaitForFixedUpdate{};
    log->push_back(Stamp(*world, world->currentPhase() == FramePhase::FixedStep ? "fixed" : "fixed?"));
    co_await WaitForEndOfFrame{};
    log->push_back(Stamp(*world, world->currentPhase() == FramePhase::EndOfFrame ? "end" : "end?"));
    co_await WaitForEndOfFrame{};
    log->push_back(Stamp(*world, "end again"));
}

TEST(RoutineScheduler, FixedAndEndOfFrameWaitsResumeInTheirPhases) {
    Fixture f;
    // Makes a fixed step as long as a frame, so frame 1 already contains one for the first wait.
    f.world.time().SetFixedDeltaTime(1.0f / 60.0f);
    f.host->StartCoroutine(PhaseProbe(&f.world, &f.log));
    f.world.Step(2);
    // The fixed step comes before Update; an end-of-frame wait started at the end of a
    // frame belongs to the next one.
    EXPECT_EQ(f.log, (Log{"fixed 1", "update 1", "end 1", "update 2", "end again 2"}));
}

// The lambdas capture the pointer, not the value, so each check reads the caller's flag as it is
// at that moment.
Routine Until(World* world, Log* log, const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    log->push_back(Stamp(*world, "until"));
    co_await WaitWhile([flag] { return *flag; });
    log->push_back(Stamp(*world, "while"));
}

TEST(RoutineScheduler, ConditionWaitsAreAskedEveryFrameFromTheNext) {
    Fixture f;
    f.recorder->log = nullptr;
    bool flag = true;  // already true: still waits for the next frame's pass
    f.host->StartCoroutine(Until(&f.world, &f.log, &flag));
    EXPECT_TRUE(f.log.empty());
    f.world.Step(1);
    EXPECT_EQ(f.log, (Log{"until 1"}));
    // The WaitWhile began in frame 1 and the flag is still true, so frames 2 to 4 add nothing.
    // Once the flag is cleared, the next check, in frame 5, lets the routine go on.
    f.world.Step(3);
    EXPECT_EQ(f.log.size(), 1u);
    flag = false;
    f.world.Step(1);
    EXPECT_EQ(f.log, (Log{"until 1", "while 5"}));
}

TEST(RoutineScheduler, DeactivationStopsRoutinesButDisablingTheHostDoesNot) {
    World world;
    GameObject* parent = world.CreateGameObject("Parent");
    GameObject* child = world.CreateGameObject("Child", &parent->transform());
    auto* parentHost = parent->AddComponent<CoroutineHost>();
    auto* childHost = child->AddComponent<CoroutineHost>();
    Log log;
    bool parentFreed = false, childFreed = false;
    Coroutine p = parentHost->StartCoroutine(Ticker(&world, &log, &parentFreed));
    Coroutine c = childHost->StartCoroutine(Ticker(&world, &log, &childFreed));

    // Switches off the components only; both objects stay active, so both routines still tick in
    // frame 1.
    parentHost->SetEnabled(false);
    childHost->SetEnabled(false);
    world.Step(1);
    EXPECT_EQ(log, (Log{"start 0", "start 0", "tick 1", "tick 1"}));

    // Deactivating the parent takes the child's routines too, and frees their frames.
    parent->SetActive(false);
    // No Step comes between the deactivation and these checks: the routines must be stopped and
    // their frames freed within the SetActive call.
    EXPECT_FALSE(p.IsRunning());
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(parentFreed);
    EXPECT_TRUE(childFreed);
    parent->SetActive(true);
    // Activating the object again does not bring its routines back, so the journal keeps its two
    // starts and two ticks.
    world.Step(3);
    EXPECT_EQ(log.size(), 4u);

    // An inactive object cannot start one.
    LogCapture capture;
    parent->SetActive(false);
    Coroutine refused = parentHost->StartCoroutine(Ticker(&world, &log, &parentFreed));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "[Routines] Cannot start a routine on 'Parent': the object is inactive"));
}

TEST(RoutineScheduler, DestroyingTheHostStopsItsRoutinesForGood) {
    enum class Kill { DestroyObject, DestroyComponent, DestroyParent, DestroyImmediateComponent };
    for (Kill kill : {Kill::DestroyObject, Kill::DestroyComponent, Kill::DestroyParent,
                      Kill::DestroyImmediateComponent}) {
        SCOPED_TRACE(static_cast<int>(kill));
        World world;
        GameObject* parent = world.CreateGameObject("Parent");
        GameObject* object = world.CreateGameObject("Host", &parent->transform());
        auto* host = object->AddComponent<CoroutineHost>();
        Log log;
        bool freed = false;
        Coroutine handle = host->StartCoroutine(Ticker(&world, &log, &freed));
        world.Step(1);
        switch (kill) {
            case Kill::DestroyObject:
                world.Destroy(object);
                break;
            case Kill::DestroyComponent:
                world.Destroy(host);
                break;
            case Kill::DestroyParent:
                world.Destroy(parent);
                break;
            case Kill::DestroyImmediateComponent:
                world.DestroyImmediate(host);
                break;
        }
        // Deferred destruction happens at the end of the frame: the routine still ticks in it.
        world.Step(1);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_TRUE(freed);
        // Extra frames show that nothing resumes the freed routine later.
        world.Step(5);
        // The immediate kill takes effect before the second Step, so there is no tick in frame 2.
        // The three deferred ones let that frame's tick happen first.
        const Log expected = kill == Kill::DestroyImmediateComponent ? Log{"start 0", "tick 1"}
                                                                     : Log{"start 0", "tick 1", "tick 2"};
        EXPECT_EQ(log, expected);
    }
}

// Destroys nothing itself. It tests the reference at the end of two frames in a row, so the
// journal shows on which side of the deferred destruction each check fell.
Routine DestroyAndWatch(Log* log, Ref<GameObject> victim, bool* freed) {
    FrameGuard guard{freed};
    co_await WaitForEndOfFrame{};
    log->push_back(victim ? "victim still here at end of frame" : "victim gone");
    co_await WaitForEndOfFrame{};
    log->push_back(victim ? "victim still here" : "victim gone next frame");
}

TEST(RoutineScheduler, EndOfFrameWaitsRunBeforeDeferredDestruction) {
    World world;
    GameObject* watcher = world.CreateGameObject("Watcher");
    GameObject* victim = world.CreateGameObject("Victim");
    auto* watcherHost = watcher->AddComponent<CoroutineHost>();
    auto* victimHost = victim->AddComponent<CoroutineHost>();
    Log watcherLog, victimLog;
    bool watcherFreed = false, victimFreed = false;
    watcherHost->StartCoroutine(DestroyAndWatch(&watcherLog, Ref<GameObject>(victim), &watcherFreed));
    // The victim's own routine also gets its end-of-frame step, then goes with it.
    victimHost->StartCoroutine(DestroyAndWatch(&victimLog, Ref<GameObject>(victim), &victimFreed));
    // Only marks the victim. At the end of frame 1 both routines still see it, then it goes
    // together with its own routine, so just the watcher reaches the second check in frame 2.
    world.Destroy(victim);
    world.Step(2);
    EXPECT_EQ(watcherLog, (Log{"victim still here at end of frame", "victim gone next frame"}));
    EXPECT_EQ(victimLog, (Log{"victim still here at end of frame"}));
    EXPECT_TRUE(victimFreed);
}

// Takes a pointer to the handle because the first step runs before StartCoroutine has returned
// one. The handle may only be read after the first wait, when the caller has assigned it.
Routine StopsItself(World* world, Log* log, Coroutine* self) {
    log->push_back(Stamp(*world, "step"));
    co_await NextFrame{};
    // Stopping the routine from within its own step does not cut that step short: the next line
    // still runs, and the routine ends at the following co_await.
    StopCoroutine(*self);
    log->push_back(Stamp(*world, "rest of the step"));
    co_await NextFrame{};
    log->push_back(Stamp(*world, "never"));
}

TEST(RoutineScheduler, StoppingThroughHandles) {
    Fixture f;
    f.recorder->log = nullptr;
    Coroutine self;
    self = f.host->StartCoroutine(StopsItself(&f.world, &f.log, &self));
    bool freedA = false, freedB = false;
    Coroutine a = f.host->StartCoroutine(Ticker(&f.world, &f.log, &freedA));
    Coroutine b = f.host->StartCoroutine(Ticker(&f.world, &f.log, &freedB));
    StopCoroutine(a);
    StopCoroutine(a);  // again: ignored
    EXPECT_TRUE(freedA);
    f.world.Step(3);
    // The stopped ticker leaves only its "start 0". In frame 1 the self-stopping routine was
    // started first and so logs ahead of the remaining ticker, which then ticks alone.
    EXPECT_EQ(f.log,
              (Log{"step 0", "start 0", "start 0", "rest of the step 1", "tick 1", "tick 2", "tick 3"}));
    EXPECT_FALSE(self.IsRunning());
    f.host->StopAllCoroutines();
    EXPECT_TRUE(freedB);
    EXPECT_EQ(f.host->runningCount(), 0u);
}

// With frames at 0 there is no wait, so the whole body, including the throw, runs in the step of
// whoever awaits it.
Routine Inner(World* world, Log* log, int frames, bool fail) {
    log->push_back(Stamp(*world, "inner begins"));
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    if (fail) throw std::runtime_error("inner failed");
    log->push_back(Stamp(*world, "inner ends"));
}

// Awaits a routine in three ways: nested directly, started on the host and awaited through its
// handle, and failing. The first failure is caught here; the second escapes and ends this routine
// too.
Routine Outer(World* world, Log* log, Component* host) {
    co_await Inner(world, log, 1, false);
    log->push_back(Stamp(*world, "outer after nested"));
    // The inner routine waits two frames, from 1 to 3, and this one goes on in the same frame in
    // which it ends.
    co_await StartCoroutine(*host, Inner(world, log, 2, false));
    log->push_back(Stamp(*world, "outer after started"));
    try {
        co_await Inner(world, log, 0, true);
    } catch (const std::runtime_error& e) {
        log->push_back(std::string("caught ") + e.what());
    }
    // Throws one frame later, outside the try block, so the error passes through here to the
    // scheduler, which logs it with the host object's name.
    co_await Inner(world, log, 1, true);
    log->push_back("never");
}

TEST(RoutineScheduler, AwaitingRoutinesNestedOrStartedAndTheirFaults) {
    Fixture f;
    f.recorder->log = nullptr;
    LogCapture capture;
    Coroutine outer = f.host->StartCoroutine(Outer(&f.world, &f.log, f.host));
    f.world.Step(5);
    EXPECT_EQ(f.log,
              (Log{"inner begins 0", "inner ends 1", "outer after nested 1", "inner begins 1", "inner ends 3",
                   "outer after started 3", "inner begins 3", "caught inner failed", "inner begins 3"}));
    EXPECT_FALSE(outer.IsRunning());
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "[Routines] A routine on 'Host' stopped with an exception: inner failed"));
}

Routine AwaitHandle(World* world, Log* log, Coroutine other) {
    co_await other;
    log->push_back(Stamp(*world, "other ended"));
}

TEST(RoutineScheduler, AWaiterOfAStoppedRoutineGoesOnAtTheNextFramesPass) {
    World world;
    auto* hostA = world.CreateGameObject("A")->AddComponent<CoroutineHost>();
    auto* hostB = world.CreateGameObject("B")->AddComponent<CoroutineHost>();
    Log ticks, log;
    bool freed = false;
    Coroutine ticker = hostA->StartCoroutine(Ticker(&world, &ticks, &freed));
    // The waiter lives on a different object, so deactivating the ticker's object leaves it
    // running.
    hostB->StartCoroutine(AwaitHandle(&world, &log, ticker));
    world.Step(2);
    hostA->gameObject().SetActive(false);  // stops the ticker, not the waiter
    // Stopping a routine does not resume its waiter inside the SetActive call; that happens in the
    // pass of frame 3.
    EXPECT_TRUE(log.empty());
    world.Step(1);
    EXPECT_EQ(log, (Log{"other ended 3"}));
    // An ended handle is no wait at all.
    hostB->StartCoroutine(AwaitHandle(&world, &log, ticker));
    // The second line also says 3 because no Step came between: the await passed straight through
    // within StartCoroutine.
    EXPECT_EQ(log, (Log{"other ended 3", "other ended 3"}));
}

}  // namespace
