/*
 * Tests how a scene's context and the project's context work together on one world. The fixture
 * binds the application-wide services in the project; the tests then put a scene context on top of
 * it, add bindings and run it. A shared list of lines records who was injected, woken, initialized
 * or disposed, so the order can be compared as a whole. Scene objects are made before Run with
 * their lifecycle held back, and Run injects them before it wakes them.
 */
#include "engine/di/scene_context.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/project_context.h"
#include "engine/di/signal_bus.h"
#include "tests/engine/di/lambda_installer.h"

namespace SceneContextTest {

using Engine::DiContainer;
using Engine::Injector;

struct Journal {
    std::vector<std::string> lines;
};
struct LevelStarted {};

using DiTesting::LambdaInstaller;

// An application-wide service.
class Progress : public Engine::IInitializable {
public:
    void Inject(Injector& in) { journal = in.Get<Journal>(); }
    void Initialize() override { journal->lines.push_back("progress initialize"); }
    std::shared_ptr<Journal> journal;
};

// A scene service that depends on the application-wide one and listens to its signals.
class Battle : public Engine::IInitializable, public Engine::IDisposable {
public:
    // No scene installer here binds Progress or Journal, so these lookups have to reach the parent
    // container, which the project owns.
    explicit Battle(Injector& in) : progress(in.Get<Progress>()), journal(in.Get<Journal>()) {}
    void Initialize() override {
        journal->lines.push_back("battle initialize");
        // Needs bus, which Inject sets, so this cannot move into the constructor. The handler
        // captures this, and started keeps the subscription inside the object so that the two end
        // together.
        started = bus->Subscribe<LevelStarted>([this] { journal->lines.push_back("battle heard start"); });
    }
    void Inject(Injector& in) { bus = in.Get<Engine::SignalBus>(); }
    void Dispose() override { journal->lines.push_back("battle dispose"); }
    std::shared_ptr<Progress> progress;
    std::shared_ptr<Journal> journal;
    std::shared_ptr<Engine::SignalBus> bus;
    // Declared last, so it is destroyed first: the subscription ends while the journal its handler
    // writes to is still held.
    Engine::Connection started;
};

// An application-wide object in the world.
class Banner : public Engine::Component {};

// A scene object that needs both services.
class Castle : public Engine::Component {
public:
    void Inject(Injector& in) override {
        battle = in.Get<Battle>();
        battle->journal->lines.push_back("inject " + gameObject().name());
    }
    std::shared_ptr<Battle> battle;

protected:
    void Awake() override {
        if (battle) battle->journal->lines.push_back("awake " + gameObject().name());
    }
};

class SceneContextFixture : public ::testing::Test {
protected:
    SceneContextFixture() {
        project.AddInstaller<LambdaInstaller>([this](DiContainer& c) {
            c.Bind<Journal>().FromInstance(journal);
            // One instance under two types: the interface gets it initialized with the project,
            // and Progress is what Battle asks for.
            c.Bind<Engine::IInitializable, Progress>().To<Progress>().AsSingle();
            c.signalBus().DeclareSignal<LevelStarted>();
            c.Bind<Banner>().FromNewComponentOnNewGameObject("Banner").AsSingle().NonLazy();
        });
    }
    // Objects as the scene loader makes them: held back until the context has injected them.
    Engine::GameObject* SceneObject(const std::string& name, Engine::Scene& in,
                                    Engine::Transform* parent = nullptr) {
        Engine::GameObjectOptions options;
        options.scene = &in;
        options.parent = parent;
        // Without this, Castle could wake as soon as it is added, before Run has given it a
        // battle.
        options.deferLifecycle = true;
        Engine::GameObject* go = world.CreateGameObject(name, std::move(options));
        go->AddComponent<Castle>();
        return go;
    }

    Engine::World world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Engine::ProjectContext project{world};
    Engine::Scene& battleScene = world.CreateScene("Battle", 2);
    Engine::Scene& otherScene = world.CreateScene("Islands", 3);
};

TEST_F(SceneContextFixture, RunBringsUpTheProjectThenInjectsTheSceneBeforeItWakesAndInitializes) {
    Engine::GameObject* gate = SceneObject("Gate", battleScene);
    // Tower is an inactive child of Gate, so injection has to go down the hierarchy and include
    // inactive objects. Awake does not come for it: the journal has "inject Tower" but no "awake
    // Tower".
    SceneObject("Tower", battleScene, &gate->transform())->SetActive(false);
    Engine::GameObject* elsewhere = SceneObject("Elsewhere", otherScene);
    Engine::SceneContext scene(world, battleScene, project);
    scene.AddInstaller<LambdaInstaller>([](DiContainer& c) {
        c.Bind<Engine::IInitializable, Engine::IDisposable, Battle>().To<Battle>().AsSingle();
        c.Bind<Castle>().FromNewComponentOnNewGameObject("Made").AsSingle().NonLazy();
    });
    scene.Run();
    EXPECT_TRUE(project.isRunning());
    // Made comes from a NonLazy binding, so it is injected and woken before the held-back objects.
    // Gate and Tower are both injected before Gate wakes, so an Awake can count on its neighbours'
    // injection. Battle is initialized last, although it already existed when Made was injected.
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"progress initialize", "inject Made", "awake Made", "inject Gate",
                                        "inject Tower", "awake Gate", "battle initialize"}));
    EXPECT_EQ(scene.container().Resolve<Battle>()->progress, project.container().Resolve<Progress>());
    EXPECT_EQ(elsewhere->GetComponent<Castle>()->battle, nullptr) << "other scenes are not this context's";
    EXPECT_EQ(project.container().TryResolve<Battle>(), nullptr);

    // Objects go where their context lives: the scene's into the scene, the project's across loads.
    EXPECT_EQ(scene.container().Resolve<Castle>()->gameObject().scene(), &battleScene);
    EXPECT_EQ(project.container().Resolve<Banner>()->gameObject().scene(), &world.dontDestroyOnLoadScene());
}

TEST_F(SceneContextFixture, DisposingASceneLeavesTheProjectAndItsSignalsIntact) {
    auto scene = std::make_unique<Engine::SceneContext>(world, battleScene, project);
    scene->AddInstaller<LambdaInstaller>([](DiContainer& c) {
        c.Bind<Engine::IInitializable, Engine::IDisposable, Battle>().To<Battle>().AsSingle();
    });
    scene->Run();
    Engine::SignalBus& bus = project.container().signalBus();
    scene->container().signalBus().Fire<LevelStarted>();
    EXPECT_EQ(bus.SubscriberCount(typeid(LevelStarted)), 1u)
        << "the scene's subscription lives on the declaring bus";

    journal->lines.clear();
    scene->Dispose();
    scene.reset();
    // Battle is gone by now, so a subscription left behind would call a handler whose this
    // dangles. The single "battle dispose" line shows that none ran.
    bus.Fire<LevelStarted>();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"battle dispose"}));
    EXPECT_EQ(bus.SubscriberCount(typeid(LevelStarted)), 0u);
    EXPECT_FALSE(project.isDisposed());
    EXPECT_NE(project.container().Resolve<Progress>(), nullptr);

    // A fresh scene context after a reload works against the same project.
    Engine::SceneContext reloaded(world, battleScene, project);
    reloaded.AddInstaller<LambdaInstaller>([](DiContainer& c) { c.Bind<Battle>().AsSingle(); });
    reloaded.Run();
    EXPECT_EQ(reloaded.container().Resolve<Battle>()->progress, project.container().Resolve<Progress>());
}

}  // namespace SceneContextTest
