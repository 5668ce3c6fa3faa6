/*
 * Fires a signal bound to ProcessFirebaseAbGroupsCommand and checks the outcome on both sides: the
 * groups stored in prefs and the events sent to analytics. The fixture binds what the command
 * works with, using a tracker that records events. The remote-config client is left out of the
 * constructor, so a test calls ActivateRemote before firing, or fires without it to see the case
 * of no client.
 */
#include "persistence/configs/process_firebase_ab_groups_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/routines/worker_pool.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "platform/remote_config/remote_config.h"
#include "tests/engine/io/temp_directory.h"

namespace ProcessAbGroupsTest {

using namespace Bowfolk;
using namespace Bowfolk::Firebase;
using Engine::Testing::WriteFile;

// Carries no data; its type alone links Fire to the bound command.
struct Go {};

// The analytics facade as the test sees it.
class RecordingTracker final : public IAnalyticsGameEventTracker {
public:
    struct Event {
        std::vector<std::string> tags;
        std::string name;
        GameEventParameters parameters;
    };
    void TrackGameEvent(const std::vector<std::string>& tags, const std::string& eventName,
                        GameEventParameters& parameters) override {
        // The parameters come in by non-const reference, so a copy is stored and later changes by
        // the caller don't alter the record.
        events.push_back({tags, eventName, parameters});
    }
    std::vector<Event> events;
};

class ProcessAbGroupsFixture : public testing::Test {
protected:
    ProcessAbGroupsFixture() {
        container.Bind<Engine::World>().FromInstance(world);
        container.Bind<Engine::Prefs>().FromInstance(prefs);
        container.Bind<IAnalyticsGameEventTracker>().FromInstance(tracker);
        container.Bind<FirebaseAbGroupService>().AsSingle();
        // The signal is declared before the command is bound to it, and the eager instances are
        // created once the bindings above are in place.
        container.signalBus().DeclareSignal<Go>();
        Thornvale::Core::BindSignalToCommand<Go>(container).To<ProcessFirebaseAbGroupsCommand>();
        container.CreateEagerInstances();
    }

    // The client with the remote file's values active, as after the apply step.
    void ActivateRemote(const std::string& json) {
        // Order matters: the file must exist before the fetch, and the fetch must be finished
        // before its values can be activated. The helper returns void because the ASSERT macros
        // need that.
        WriteFile(dir / "remote-config.json", json);
        auto client =
            std::make_shared<Platform::RemoteConfig>(world, dir.path(), Platform::RemoteConfigSettings{});
        auto fetch = client->FetchAsync(Engine::TimeSpan::Zero);
        for (int i = 0; i < 100 && !fetch.IsCompleted(); ++i) {
            world.GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
            world.Frame();
        }
        ASSERT_TRUE(fetch.IsCompletedSuccessfully());
        (void)client->ActivateAsync();
        // Bound last, so the command can't get hold of a client whose values aren't active yet.
        container.Bind<Platform::RemoteConfig>().FromInstance(client);
    }

    Engine::Testing::TempDirectory dir;
    Engine::World world;
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
    // Declared after the world, prefs and tracker it is given, so it is destroyed before them.
    Engine::DiContainer container;
    Engine::LogCapture log;
};

TEST_F(ProcessAbGroupsFixture, EachChangeBecomesAnAbGroupEventTaggedAm) {
    prefs->SetString("FirebaseAbGroups", "E1:a");
    // Both keys are present and "ab_group" wins; E9:z turns up in neither the events nor the
    // prefs.
    ActivateRemote(R"({"ab_group": "E3:c", "ab_groups": "E9:z"})");
    container.signalBus().Fire<Go>();
    ASSERT_EQ(tracker->events.size(), 2u);
    EXPECT_EQ(tracker->events[0].tags, (std::vector<std::string>{"am"}));
    EXPECT_EQ(tracker->events[0].name, "ab_group");
    // Removing the lone E1:a leaves no groups, so this event has no "ab_group" entry, while the
    // addition sends the new joined list, E3:c.
    EXPECT_EQ(tracker->events[0].parameters,
              (GameEventParameters{{"action", "remove"}, {"ab_group_name", "E1:a"}}));
    EXPECT_EQ(tracker->events[1].parameters,
              (GameEventParameters{{"action", "add"}, {"ab_group_name", "E3:c"}, {"ab_group", "E3:c"}}));
    EXPECT_EQ(prefs->GetString("FirebaseAbGroups"), "E3:c");
}

TEST_F(ProcessAbGroupsFixture, TheSecondKeyIsReadWhenTheFirstIsMissing) {
    ActivateRemote(R"({"ab_groups": "E9:z"})");
    container.signalBus().Fire<Go>();
    // No groups were stored before, so the one event is an addition with no removal ahead of it.
    ASSERT_EQ(tracker->events.size(), 1u);
    EXPECT_EQ(prefs->GetString("FirebaseAbGroups"), "E9:z");
}

TEST_F(ProcessAbGroupsFixture, NeitherKeyOrNoClientChangesNothing) {
    prefs->SetString("FirebaseAbGroups", "E1:a");
    container.signalBus().Fire<Go>();  // no client bound
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[ProcessFirebaseAbGroupsCommand]"));
    // Now a client is there but has neither key. That must not be passed on as an empty value,
    // which the service takes as the removal of all groups.
    ActivateRemote(R"({"FeaturesConfig": "{}"})");
    log.Clear();
    container.signalBus().Fire<Go>();
    EXPECT_TRUE(tracker->events.empty());
    EXPECT_EQ(prefs->GetString("FirebaseAbGroups"), "E1:a");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace ProcessAbGroupsTest
