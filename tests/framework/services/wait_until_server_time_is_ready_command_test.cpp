/*
 * Runs a command against a scripted time service and checks when its task completes: at once if
 * server time is off or already synchronised, otherwise on the first synchronisation or after the
 * configured wait. The fixture binds provider, settings and service into one container, and each
 * Execute call instantiates a new command from it. A test moves time on with world.Step, or ends
 * the wait directly through the service.
 */
#include "framework/services/wait_until_server_time_is_ready_command.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "framework/services/coroutine_provider.h"
#include "tests/framework/services/scripted_time_service.h"

namespace Thornvale::Time {
namespace {

using Testing::ScriptedTimeService;

struct WaitCommandTest : ::testing::Test {
    Engine::World world;
    Utils::CoroutineProvider* provider =
        world.CreateGameObject("CoroutineProvider")->AddComponent<Utils::CoroutineProvider>();
    std::shared_ptr<ScriptedTimeService> service = std::make_shared<ScriptedTimeService>();
    std::shared_ptr<TimeServiceSettings> settings = std::make_shared<TimeServiceSettings>();
    Engine::DiContainer container;

    // The bindings must stand before Execute, because the container builds the command from them.
    // The service is bound by its interface but held as the scripted type, so tests can still
    // change that same object.
    WaitCommandTest() {
        settings->MaxInitializationWaitTime = 0.5f;
        container.Bind<Utils::ICoroutineProvider>().FromInstance(
            *static_cast<Utils::ICoroutineProvider*>(provider));
        container.Bind<TimeServiceSettings>().FromInstance(settings);
        container.Bind<ITimeService>().FromInstance(std::static_pointer_cast<ITimeService>(service));
    }
    Engine::Task<void> Execute() {
        return container.Instantiate<WaitUntilServerTimeIsReadyCommand>()->ExecuteAsync();
    }
};

TEST_F(WaitCommandTest, GoesOnAtOnceWhenServerTimeIsOffOrKnown) {
    service->enabled = false;
    EXPECT_TRUE(Execute().IsCompletedSuccessfully());
    service->enabled = true;
    service->synchronised = true;
    EXPECT_TRUE(Execute().IsCompletedSuccessfully());
}

TEST_F(WaitCommandTest, HoldsUntilTheFirstServerTime) {
    auto held = Execute();  // the sequence drops its reference to the command: the wait keeps it
    world.Step(10);
    EXPECT_FALSE(held.IsCompleted());
    service->Synchronise();
    EXPECT_TRUE(held.IsCompletedSuccessfully());
}

TEST_F(WaitCommandTest, WithoutNetworkGoesOnAfterTheWaitTime) {
    auto held = Execute();
    // This second command is only asked for its wait time; it is not executed and leaves the held
    // task alone.
    EXPECT_EQ(container.Instantiate<WaitUntilServerTimeIsReadyCommand>()->TimeToWait(), 0.5f);
    // 29 steps stay short of 0.5 seconds and 31 in all reach it, so the release is bracketed
    // without fixing the exact frame.
    world.Step(29);
    EXPECT_FALSE(held.IsCompleted());
    world.Step(2);
    EXPECT_TRUE(held.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Thornvale::Time
