/*
 * Follows a context through its life: installers, eager objects, initialization, ticks in each
 * frame and disposal. Installers given as lambdas bind numbered services that write a line to a
 * shared journal at each stage. The tests then compare the whole journal, so an extra, absent or
 * misplaced call shows up as well as a wrong one. Several tests clear the journal after Run to
 * leave out the lines of the start.
 */
#include "engine/di/context.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/di_exception.h"
#include "engine/di/project_context.h"
#include "engine/log/log.h"
#include "tests/engine/di/lambda_installer.h"

namespace ContextTest {

using Engine::DiContainer;
using Engine::Injector;
using Engine::LogLevel;

struct Journal {
    std::vector<std::string> lines;
};

// A service that takes part in every stage of a context's life and notes each one.
template <int N>
class Service : public Engine::IInitializable,
                public Engine::ITickable,
                public Engine::ILateTickable,
                public Engine::IFixedTickable,
                public Engine::IDisposable {
public:
    // Needs a Journal binding in the container; without one the constructor throws, which the last
    // test uses.
    explicit Service(Injector& in) : journal(in.Get<Journal>()) { Note("made"); }
    void Initialize() override { Note("initialize"); }
    void Tick() override { Note("tick"); }
    void LateTick() override { Note("late"); }
    void FixedTick() override { Note("fixed"); }
    void Dispose() override { Note("dispose"); }
    void Note(const std::string& what) { journal->lines.push_back(what + " " + std::to_string(N)); }
    std::shared_ptr<Journal> journal;
};

// Binds one single under all five stage interfaces and its own class, so the same object is met at
// each stage. The word template is needed before To because the type of the chain depends on N.
template <int N>
void BindService(DiContainer& c, bool eager = false) {
    auto binder = c.Bind<Engine::IInitializable, Engine::ITickable, Engine::ILateTickable,
                         Engine::IFixedTickable, Engine::IDisposable, Service<N>>()
                      .template To<Service<N>>()
                      .AsSingle();
    // A later step of the chain still changes the binding already made, so the choice can be taken
    // here.
    if (eager) binder.NonLazy();
}

using DiTesting::LambdaInstaller;

// Notes the component frame callbacks, to place the ticks within a frame.
class FrameProbe : public Engine::Component {
public:
    // Set by the test, as this component is not injected.
    std::shared_ptr<Journal> journal;

protected:
    void Update() override { journal->lines.push_back("update"); }
    void LateUpdate() override { journal->lines.push_back("late update"); }
};

TEST(Context, RunsInstallersInOrderThenEagerObjectsThenInitializeInBindingOrder) {
    Engine::World world;
    auto journal = std::make_shared<Journal>();
    Engine::ProjectContext context(world);
    context.AddInstaller<LambdaInstaller>([&](DiContainer& c) {
        journal->lines.push_back("installer 1");
        c.Bind<Journal>().FromInstance(journal);
        BindService<1>(c);
        BindService<2>(c, true);
    });
    // This installer belongs to the test and is passed by reference, so it has to live until Run
    // has finished; the first one is made by the context from the lambda.
    LambdaInstaller second([&](DiContainer& c) {
        journal->lines.push_back("installer 2");
        BindService<3>(c);
        c.Bind<Service<4>>().AsSingle().NonLazy();  // eager, but not bound as initializable
    });
    context.AddInstaller(second);

    EXPECT_FALSE(context.isRunning());
    context.Run();
    EXPECT_TRUE(context.isRunning());
    // 2 and 4 are eager and come first, in binding order. 1 and 3 are made afterwards, when they
    // are needed for initializing, and then 1, 2 and 3 initialize in binding order. 4 is made but
    // not initialized.
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"installer 1", "installer 2", "made 2", "made 4", "made 1", "made 3",
                                        "initialize 1", "initialize 2", "initialize 3"}));
    // Run starts the services without stepping a frame.
    EXPECT_EQ(context.world().time().frameCount(), 0);

    Engine::LogCapture log;
    context.Run();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Context] Run called on a context that has already run"));
}

TEST(Context, TicksItsTickablesEveryFrameAfterTheComponentsUntilDisposed) {
    Engine::World world;
    // With the fixed step as long as a frame, one fixed tick falls in each frame, and the expected
    // list can be exact.
    world.time().SetFixedDeltaTime(static_cast<float>(world.options().frameDelta));
    auto journal = std::make_shared<Journal>();
    world.CreateGameObject("probe")->AddComponent<FrameProbe>()->journal = journal;
    Engine::ProjectContext context(world);
    context.AddInstaller<LambdaInstaller>([&](DiContainer& c) {
        c.Bind<Journal>().FromInstance(journal);
        BindService<1>(c);
        BindService<2>(c);
    });
    context.Run();
    journal->lines.clear();
    world.Step(2);
    const std::vector<std::string> frame = {"fixed 1", "fixed 2",     "update", "tick 1",
                                            "tick 2",  "late update", "late 1", "late 2"};
    std::vector<std::string> twoFrames = frame;
    twoFrames.insert(twoFrames.end(), frame.begin(), frame.end());
    EXPECT_EQ(journal->lines, twoFrames);

    journal->lines.clear();
    context.Dispose();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"dispose 2", "dispose 1"}));
    journal->lines.clear();
    world.Step(2);
    // The component belongs to the world and goes on updating; just the context's ticks have
    // stopped.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"update", "late update", "update", "late update"}));
}

class FailingTick : public Engine::ITickable {
public:
    void Tick() override { throw std::runtime_error("no arrows"); }
};

TEST(Context, AFailingTickIsLoggedAndTheOtherTickablesStillRun) {
    Engine::World world;
    auto journal = std::make_shared<Journal>();
    Engine::ProjectContext context(world);
    context.AddInstaller<LambdaInstaller>([&](DiContainer& c) {
        c.Bind<Journal>().FromInstance(journal);
        // Bound before the working service, so its exception comes first and would keep the other
        // from ticking if it were let through.
        c.Bind<Engine::ITickable>().To<FailingTick>().AsSingle();
        c.Bind<Engine::ITickable>().To<Service<1>>().AsSingle();
    });
    context.Run();
    Engine::LogCapture log;
    world.Step(1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[Context] Tick of ContextTest::FailingTick failed: no arrows"));
    // The service is bound as a tickable alone here, so no "initialize 1" or "late 1" appears.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"made 1", "tick 1"}));
}

TEST(Context, DisposesNewestFirstWhateverTheBindingOrder) {
    Engine::World world;
    // Declared outside the block so that it can be read once the context is gone.
    auto journal = std::make_shared<Journal>();
    {
        Engine::ProjectContext context(world);
        context.AddInstaller<LambdaInstaller>([&](DiContainer& c) {
            c.Bind<Journal>().FromInstance(journal);
            c.Bind<Engine::IDisposable, Service<1>>().To<Service<1>>().AsSingle();
            // Being eager, 2 is made during Run, and 1 only by the request after it. That makes 1
            // the newest although it was bound first; going by the reverse of the binding order
            // would give 2, then 1.
            c.Bind<Engine::IDisposable, Service<2>>().To<Service<2>>().AsSingle().NonLazy();
        });
        context.Run();
        context.container().Resolve<Service<1>>();
        journal->lines.clear();
    }  // the destructor disposes
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"dispose 1", "dispose 2"}));
}

TEST(Context, CompositionErrorsLeaveRun) {
    Engine::World world;
    Engine::ProjectContext context(world);
    // The service is eager and its Journal is not bound, so making it fails inside Run. Unlike a
    // failing tick, this error reaches the caller.
    context.AddInstaller<LambdaInstaller>([](DiContainer& c) { c.Bind<Service<1>>().AsSingle().NonLazy(); });
    Engine::LogCapture log;
    EXPECT_THROW(context.Run(), Engine::DiException);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[DiContainer] No binding for ContextTest::Journal"));
}

}  // namespace ContextTest
