/*
 * Runs the time installer inside a real project context, next to the signal and utils installers,
 * and follows the result from end to end. The settings come from a JSON text through a small
 * in-memory loader, the time from a local SNTP server. Running the context must bind everything
 * and start the first retrieval by itself; the test then only plays frames until the answer is in.
 */
#include "framework/services/time_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/project_context.h"
#include "engine/di/resource_loader.h"
#include "engine/di/signal_bus.h"
#include "engine/serialization/json_reader.h"
#include "framework/boot/startup_signals.h"
#include "framework/services/time_service.h"
#include "framework/services/utils_installer.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/framework/services/test_sntp_server.h"

namespace Thornvale::Time {
namespace {

using Testing::PumpUntil;
using Testing::ReplyBuilder;
using Testing::TestSntpServer;

// Serves data assets from JSON texts by name, as the asset store serves data/.
class TextAssets : public Engine::IResourceLoader {
public:
    std::string name;
    std::string json;
    std::vector<std::string> asked;
    // The request brings its own factory and visitor, so the loader needs no knowledge of the
    // type: create() makes a default object and visit() fills it from the JSON. Names are recorded
    // even when the answer is null.
    std::shared_ptr<void> LoadResource(const Engine::ResourceRequest& request) override {
        asked.push_back(request.name);
        if (request.name != name) return nullptr;
        std::shared_ptr<void> object = request.create();
        Engine::ReadJsonText(json, [&](Engine::FieldVisitor& v) { request.visit(object.get(), v); });
        return object;
    }
};

class SignalsInstaller : public Engine::Installer {
public:
    void InstallBindings(Engine::DiContainer& container) override {
        container.signalBus().DeclareSignal<Bowfolk::TechnicalInitializationFinish>();
    }
};

TEST(TimeInstaller, BindsTheSettingsAssetAndAStartedService) {
    // The seconds count from 1900, as SNTP does, and mean 2020-01-01, which is the year checked
    // below.
    TestSntpServer server(ReplyBuilder(3'786'825'600u, 0).bytes);
    Engine::Testing::TempDirectory dir;
    Engine::Prefs prefs(dir / "prefs.json");
    Engine::World world;
    auto assets = std::make_shared<TextAssets>();
    assets->name = "Settings/TimeServiceSettings";
    assets->json = R"({"ServerTimeEnabled": true, "TimeServers": [")" + server.address() + R"("]})";
    {
        Engine::ProjectContext context(world);
        context.container().Bind<Engine::Prefs>().FromInstance(prefs);
        context.container().Bind<Engine::IResourceLoader>().FromInstance(assets);
        SignalsInstaller signals;
        Utils::UtilsInstaller utils;
        TimeInstaller time;
        // Utils brings the coroutine provider on which the time service runs its retrieval.
        context.AddInstaller(signals);
        context.AddInstaller(utils);
        context.AddInstaller(time);
        context.Run();

        auto& container = context.container();
        // One entry: the asset is asked for once, while the context runs.
        EXPECT_EQ(assets->asked, (std::vector<std::string>{"Settings/TimeServiceSettings"}));
        auto settings = container.Resolve<TimeServiceSettings>();
        ASSERT_EQ(settings->TimeServers, (std::vector<std::string>{server.address()}));
        auto service = container.Resolve<ITimeService>();
        // Interface and class must lead to one object, since two services would each keep an
        // offset and ask the servers. The cast brings both pointers to the same type before they
        // are compared.
        EXPECT_EQ(static_cast<ITimeService*>(container.Resolve<TimeService>().get()), service.get());
        EXPECT_EQ(prefs.GetString("local:TimeOffsetSeconds"), "0");
        // Initialised by the context: the retrieval is under way.
        ASSERT_TRUE(
            PumpUntil([&] { return service->GetUtcTimeFromServer().IsSuccess; }, [&] { world.Frame(); }));
        EXPECT_EQ(service->GetUtcTimeFromServer().Result.Year(), 2020);
        EXPECT_EQ(server.requestCount(), 1u);
    }
    // The context is gone by now while the world lives on; these frames must not run into the
    // destroyed service.
    world.Step(2);
}

}  // namespace
}  // namespace Thornvale::Time
