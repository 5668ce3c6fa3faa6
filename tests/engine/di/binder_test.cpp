// The binding sources that reach outside the container: data assets and objects in the world.
#include "engine/di/binder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/di_exception.h"
#include "engine/di/template_instantiator.h"
#include "engine/log/log.h"

namespace BinderTest {

using Engine::DiContainer;
using Engine::GameObject;
using Engine::Injector;
using Engine::LogLevel;

struct Recorder {
    std::vector<std::string> events;
};

// Notes when it is injected and when it wakes, so tests can check injection comes first.
class Probe : public Engine::Component {
public:
    // Target inherits this, so the two classes leave the same kind of line and the object's name
    // tells them apart.
    void Inject(Injector& in) override {
        recorder = in.Get<Recorder>();
        recorder->events.push_back("inject " + gameObject().name());
    }
    // Null until Inject runs or a test sets it by hand.
    std::shared_ptr<Recorder> recorder;
    bool awokeUninjected = false;

protected:
    void Awake() override {
        // Without a recorder there is nowhere to write the event, so waking too early is kept in a
        // flag that a test can read afterwards.
        if (recorder)
            recorder->events.push_back("awake " + gameObject().name());
        else
            awokeUninjected = true;
    }
};
// Behaves like Probe but is a type of its own, so an object that holds a plain Probe does not
// satisfy a request for Target.
class Target : public Probe {};

// Makes "Root" with an inactive "Child" holding a Target, as the template store will.
class FakeTemplates : public Engine::ITemplateInstantiator {
public:
    explicit FakeTemplates(Engine::World& w) : world(w) {}
    // The name picks the outcome: "Missing" logs an error and gives null, "Bare" gives a root
    // without a Target, and other names give the root with its child.
    GameObject* InstantiateTemplate(std::string_view name,
                                    const Engine::TemplateInstanceOptions& options) override {
        // Noted before any branch, so requests that fail are counted too.
        requests.emplace_back(name);
        if (name == "Missing") {
            Engine::Log::Error("[Templates] No template named Missing");
            return nullptr;
        }
        Engine::GameObjectOptions rootOptions;
        rootOptions.parent = options.parent;
        rootOptions.scene = options.scene;
        // Hands on the caller's wish to hold back waking. Without it the Probe added below could
        // wake before the container has injected the copy.
        rootOptions.deferLifecycle = options.deferLifecycle;
        GameObject* root = world.CreateGameObject("Root", std::move(rootOptions));
        root->AddComponent<Probe>();
        if (name == "Bare") return root;
        Engine::GameObjectOptions childOptions;
        childOptions.parent = &root->transform();
        // An inactive object does not wake, so the Target on it should be injected and yet leave
        // no "awake Child" event.
        childOptions.active = false;
        GameObject* child = world.CreateGameObject("Child", std::move(childOptions));
        child->AddComponent<Target>();
        return root;
    }
    Engine::World& world;
    std::vector<std::string> requests;
};

// Gives each test a container tied to a world and a scene, with the Recorder that the probes ask
// for already bound. The order of the members matters: the scene is made from the world, so the
// world comes first, and the container comes last so that it is destroyed while the world still
// exists.
class BinderWorld : public ::testing::Test {
protected:
    BinderWorld() {
        container.SetWorld(world, &scene);
        container.Bind<Recorder>().FromInstance(recorder);
    }
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("Battle", 2);
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    DiContainer container;
};

TEST_F(BinderWorld, NewComponentOnNewObjectIsInjectedBeforeItWakesAndGoesWithTheContainer) {
    container.Bind<Probe>().FromNewComponentOnNewGameObject("Speaker").AsSingle();
    // No scope is named, so this binding is transient.
    container.Bind<Target>().FromNewComponentOnNewGameObject("Shot");
    auto probe = container.Resolve<Probe>();
    EXPECT_EQ(probe, container.Resolve<Probe>());
    EXPECT_EQ(probe->gameObject().name(), "Speaker");
    EXPECT_EQ(probe->gameObject().scene(), &scene);
    EXPECT_TRUE(probe->HasAwoken());
    EXPECT_NE(container.Resolve<Target>(), container.Resolve<Target>())
        << "transient: a new object each time";
    EXPECT_EQ(recorder->events[0], "inject Speaker");
    EXPECT_EQ(recorder->events[1], "awake Speaker");
    // One Speaker, shared by its two requests, and two Shots.
    EXPECT_EQ(scene.rootCount(), 3);

    // The handle turns false once its object is destroyed, so it can still be asked after the
    // component pointer has been dropped.
    Engine::Ref<GameObject> speaker = &probe->gameObject();
    probe.reset();
    container.Dispose();
    world.Step(1);
    EXPECT_FALSE(speaker);
    EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(BinderWorld, ADestroyedComponentResolvesAsNothing) {
    GameObject* sceneObject = world.CreateGameObject("Placed");
    auto* placed = sceneObject->AddComponent<Probe>();
    placed->recorder = recorder;
    // Bound by reference: the component belongs to its object in the world, which can destroy it
    // while the binding stays.
    container.Bind<Probe>().FromInstance(*placed);
    container.Bind<Target>().FromNewComponentOnNewGameObject("Made").AsSingle();
    EXPECT_EQ(container.Resolve<Probe>().get(), placed);
    auto made = container.Resolve<Target>();
    world.Destroy(sceneObject);
    world.Destroy(&made->gameObject());
    world.Step(1);
    // Capturing starts after the objects are gone, so the warning has to come from the two
    // requests below.
    Engine::LogCapture log;
    EXPECT_EQ(container.Resolve<Probe>(), nullptr);
    EXPECT_EQ(container.Resolve<Target>(), nullptr);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "[DiContainer] The BinderTest::Target bound here was destroyed; resolving it gives nothing"));
}

TEST_F(BinderWorld, ComponentFromTemplateIsFoundInTheCopyWhoseObjectsAreAllInjectedBeforeAnyWakes) {
    // The child has no world, scene or template source of its own; all three have to be found
    // through the parent.
    DiContainer child(&container);
    FakeTemplates templates(world);
    container.Bind<Engine::ITemplateInstantiator>().FromInstance(templates);
    child.Bind<Target>().FromComponentInNewPrefab("Archer").AsSingle();
    auto target = child.Resolve<Target>();
    EXPECT_EQ(target->gameObject().name(), "Child");
    EXPECT_EQ(target->gameObject().Parent()->scene(), &scene) << "placed in the parent's scene";
    EXPECT_EQ(templates.requests, (std::vector<std::string>{"Archer"}));
    // The inactive child is injected too, and nothing wakes before the whole copy is injected.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"inject Root", "inject Child", "awake Root"}));

    // The Target sits on "Child", so the root of the copy is its parent. Watching the root shows
    // that more than the resolved component's own object goes.
    Engine::Ref<GameObject> root = target->gameObject().Parent();
    child.Dispose();
    world.Step(1);
    EXPECT_FALSE(root) << "the container destroys the whole copy it made";
}

TEST_F(BinderWorld, BrokenTemplatesAreLoggedAndReplacedBySoundObjects) {
    FakeTemplates templates(world);
    container.Bind<Engine::ITemplateInstantiator>().FromInstance(templates);
    // The identifiers let two bindings of Target stand side by side, one for each kind of failure.
    container.Bind<Target>().WithId("bare").FromComponentInNewPrefab("Bare");
    container.Bind<Target>().WithId("missing").FromComponentInNewPrefab("Missing");
    Engine::LogCapture log;

    // "Bare" does give a root, so that object is kept and the Target is added to it, which is why
    // the name is "Root".
    auto onRoot = container.ResolveId<Target>("bare");
    EXPECT_EQ(onRoot->gameObject().name(), "Root");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[DiContainer] Template 'Bare' has no BinderTest::Target component; "
                             "adding one to its root"));
    auto fallback = container.ResolveId<Target>("missing");
    // With no copy to repair, a new object takes the template's name.
    EXPECT_EQ(fallback->gameObject().name(), "Missing");
    EXPECT_TRUE(fallback->HasAwoken());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[DiContainer] Template 'Missing' could not be made for "
                             "BinderTest::Target; using a new object with the component"));
    // The repaired object and the replacement must follow the same order as a good copy: injected
    // first, then woken.
    EXPECT_FALSE(onRoot->awokeUninjected || fallback->awokeUninjected);
}

TEST_F(BinderWorld, MakingObjectsWithoutAWorldIsAProgrammingError) {
    // Unlike the fixture's container, this one never gets SetWorld.
    DiContainer lonely;
    lonely.Bind<Recorder>().FromInstance(recorder);
    lonely.Bind<Probe>().FromNewComponentOnNewGameObject("Nowhere");
    Engine::LogCapture log;
    EXPECT_THROW(lonely.Resolve<Probe>(), Engine::DiException);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "[DiContainer] No world to make a new object in"));
    // A world bound in the container will do.
    lonely.Bind<Engine::World>().FromInstance(world);
    // The same binding works after its earlier failure, so a failed request must not leave it
    // marked as being made.
    EXPECT_EQ(lonely.Resolve<Probe>()->gameObject().name(), "Nowhere");
}

TEST_F(BinderWorld, InjectGameObjectReachesEveryComponentParentsFirstInactiveIncluded) {
    GameObject* root = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B", &root->transform());
    GameObject* c = world.CreateGameObject("C", &b->transform());
    GameObject* d = world.CreateGameObject("D", &root->transform());
    // C hangs below B, so it is inactive in the hierarchy as well, and both must still be
    // injected.
    b->SetActive(false);
    // Components are added in the reverse of the expected order, so the result has to come from
    // the hierarchy and not from when things were made.
    for (GameObject* go : {d, c, b, root}) go->AddComponent<Probe>()->recorder = recorder;
    root->AddComponent<Target>();
    recorder->events.clear();
    container.InjectGameObject(*root);
    // Depth first: C comes before D because it belongs to B. "inject A" appears twice, once for
    // the Probe and once for the Target on the root.
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"inject A", "inject A", "inject B", "inject C", "inject D"}));
}

// A data asset with fields the asset store fills through its visitor.
struct Tuning {
    // Reads nothing from the visitor, so a Tuning made from scratch keeps its speed of 3.
    void Visit(Engine::FieldVisitor& /*visitor*/) {}
    int speed = 3;
};
class ITuning {
public:
    virtual ~ITuning() = default;
};
// The contract and the data are separate bases, so a request through ITuning has to lead to this
// class before anything can be loaded.
struct NamedTuning : ITuning, Tuning {};

class FakeLoader : public Engine::IResourceLoader {
public:
    // Gives null for an unknown name and keeps the request either way.
    std::shared_ptr<void> LoadResource(const Engine::ResourceRequest& request) override {
        requests.push_back(request);
        auto it = assets.find(request.name);
        return it == assets.end() ? nullptr : it->second;
    }
    // The pointers have lost their type, so whoever casts one back must name the class it was
    // stored as. The type in the request is what tells.
    std::map<std::string, std::shared_ptr<void>> assets;
    std::vector<Engine::ResourceRequest> requests;
};

TEST(BinderResource, DataAssetsAreLoadedByNameThroughTheLoaderOfTheChain) {
    DiContainer parent;
    DiContainer container(&parent);
    FakeLoader loader;
    parent.Bind<Engine::IResourceLoader>().FromInstance(loader);
    auto stored = std::make_shared<Tuning>();
    stored->speed = 9;
    loader.assets["Settings/Tuning"] = stored;
    loader.assets["Settings/NamedTuning"] = std::make_shared<NamedTuning>();

    container.Bind<Tuning>().FromResource("Settings/Tuning").AsSingle();
    container.Bind<ITuning>().To<NamedTuning>().FromResource("Settings/NamedTuning");
    EXPECT_EQ(container.Resolve<Tuning>(), stored);
    EXPECT_EQ(container.Resolve<Tuning>(), stored);
    EXPECT_NE(container.Resolve<ITuning>(), nullptr);
    // Three requests were made, but Tuning is a single and asks the loader once, so two remain.
    // The assertion stops the test here if the count is wrong, since the entries are indexed
    // below.
    ASSERT_EQ(loader.requests.size(), 2u) << "a single asset is loaded once";
    const Engine::ResourceRequest& first = loader.requests[0];
    EXPECT_EQ(first.name, "Settings/Tuning");
    EXPECT_EQ(first.type, std::type_index(typeid(Tuning)));
    EXPECT_EQ(first.typeName, "BinderTest::Tuning");
    EXPECT_TRUE(first.create && first.visit) << "the store can make and fill the type itself";
    // The function makes a new object with the default speed of 3, not the stored asset with 9.
    EXPECT_EQ(static_cast<Tuning*>(first.create().get())->speed, 3);
    EXPECT_EQ(loader.requests[1].type, std::type_index(typeid(NamedTuning)))
        << "the asset's class, not the contract";
}

TEST(BinderResource, AMissingAssetIsLoggedAndGivesDefaults) {
    DiContainer container;
    FakeLoader loader;
    container.Bind<Engine::IResourceLoader>().FromInstance(loader);
    container.Bind<Tuning>().FromResource("Settings/Absent");
    Engine::LogCapture log;
    // The loader's null does not make the request throw: a default Tuning stands in, and the error
    // in the log is the sign of it.
    EXPECT_EQ(container.Resolve<Tuning>()->speed, 3);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "[DiContainer] Resource 'Settings/Absent' for BinderTest::Tuning could not be loaded; "
                     "using defaults"));
}

}  // namespace BinderTest
