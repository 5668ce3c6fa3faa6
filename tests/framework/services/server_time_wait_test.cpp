#include "framework/services/server_time_wait.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/routines/routine_scheduler.h"
#include "framework/services/coroutine_provider.h"

namespace Thornvale::Time {
namespace {

// A time service whose server time the test hands out.
class ScriptedTimeService : public ITimeService {
public:
    bool enabled = true;
    bool synchronised = false;
    Utils::Event<> retrieved;

    void Synchronise() {
        synchronised = true;
        retrieved.Invoke();
    }
    bool ServerTimeEnabled() const override { return enabled; }
    Utils::EventSubscription SubscribeServerTimeRetrieved(std::function<void()> handler) override {
        return retrieved.Subscribe(std::move(handler));
    }
    Engine::DateTime GetUtcTime() const override { return {}; }
    Engine::DateTime GetLocalTime() const override { return {}; }
    Engine::DateTime GetUtcTimeWithoutOffset() const override { return {}; }
    DateTimeRequest GetUtcTimeFromServer() const override {
        return synchronised ? DateTimeRequest::Success(Engine::DateTime(2020, 1, 1)) : DateTimeRequest::Failed();
    }
    DateTimeRequest GetLocalTimeFromServer() const override { return GetUtcTimeFromServer(); }
    DateTimeRequest GetUtcTimeFromServerWithoutOffset() const override { return GetUtcTimeFromServer(); }
    void ResetRetrieveAttempts() override {}
    void ApplyTimeOffset(float) override {}
    void ResetTimeOffset() override {}
};

struct ServerTimeWaitTest : ::testing::Test {
    Engine::World world;
    Utils::CoroutineProvider* provider =
        world.CreateGameObject("CoroutineProvider")->AddComponent<Utils::CoroutineProvider>();
    ScriptedTimeService service;

    size_t Routines() { return world.GetOrCreateSystem<Engine::RoutineScheduler>().RunningCountOn(*provider); }
};

TEST_F(ServerTimeWaitTest, GoesOnAtOnceWhenOffOrAlreadyKnown) {
    service.enabled = false;
    EXPECT_TRUE(WaitUntilServerTimeIsReady(service, *provider, 1.0f).IsCompletedSuccessfully());
    service.enabled = true;
    service.synchronised = true;
    EXPECT_TRUE(WaitUntilServerTimeIsReady(service, *provider, 1.0f).IsCompletedSuccessfully());
    EXPECT_EQ(Routines(), 0u);
}

TEST_F(ServerTimeWaitTest, WithoutAnAnswerGoesOnAfterTheWaitInRealTime) {
    world.time().SetTimeScale(0.0f);  // real time, not game time
    auto wait = WaitUntilServerTimeIsReady(service, *provider, 1.0f);
    world.Step(59);
    EXPECT_FALSE(wait.IsCompleted());
    world.Step(2);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(service.retrieved.subscriberCount(), 0u);
    service.Synchronise();  // a late answer is harmless
}

TEST_F(ServerTimeWaitTest, TheFirstServerTimeEndsTheWaitEarly) {
    auto wait = WaitUntilServerTimeIsReady(service, *provider, 1.0f);
    world.Step(10);
    EXPECT_EQ(Routines(), 1u);
    service.Synchronise();
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(Routines(), 0u);
    EXPECT_EQ(service.retrieved.subscriberCount(), 0u);
    world.Step(120);
}

}  // namespace
}  // namespace Thornvale::Time
