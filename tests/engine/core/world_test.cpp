/*
 * Checks the life of objects and components in a World: callback order, activation, deferred
 * start, destruction, handles, lookups and scenes. Small test components write to a journal or
 * change the world from inside their Update, and the tests compare that journal with exact lists
 * after running frames. Attaching to an active object calls Awake and OnEnable at once, Start
 * waits for a frame, and Destroy finishes at the end of one, so where a journal is cleared decides
 * what a list covers. Journals are declared before their world because components still write to
 * them while the world is being destroyed.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace {

using Engine::GameObject;
using Engine::World;

// Records every life-cycle callback as "<object>.<callback>" into a shared journal.
class Recorder : public Engine::Component {
public:
    // The journal is not owned and must outlive the component, whose OnDestroy still writes to it.
    // The tag tells apart two recorders on the same object.
    explicit Recorder(std::vector<std::string>* journal, std::string tag = {})
        : journal_(journal), tag_(std::move(tag)) {}
    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    // Counted but not noted, so the journals do not depend on how many fixed steps happen to fall
    // in a frame.
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Builds entries such as "P#a.Awake" with a tag and "C.Awake" without one. It reads the
    // object's name, so the object must still be usable during OnDestroy.
    void Note(const char* what) {
        journal_->push_back(gameObject().name() + (tag_.empty() ? "" : "#" + tag_) + "." + what);
    }
    std::vector<std::string>* journal_;
    std::string tag_;
};

// Matches anywhere in an entry, so the fragment "Update" drops LateUpdate entries too.
std::vector<std::string> Without(const std::vector<std::string>& journal, const std::string& fragment) {
    std::vector<std::string> out;
    for (const auto& e : journal)
        if (e.find(fragment) == std::string::npos) out.push_back(e);
    return out;
}

TEST(WorldLifecycle, OrderFromCreationToDestruction) {
    std::vector<std::string> j;  // outlives the world, which reports to it while dying
    World world;
    GameObject* parent = world.CreateGameObject("P");
    parent->AddComponent<Recorder>(&j, "a");
    parent->AddComponent<Recorder>(&j, "b");
    GameObject* child = world.CreateGameObject("C", &parent->transform());
    child->AddComponent<Recorder>(&j);
    // No frame has run yet: both calls are made inside AddComponent, and a component's pair is
    // complete before the next one is attached.
    EXPECT_EQ(j, (std::vector<std::string>{"P#a.Awake", "P#a.OnEnable", "P#b.Awake", "P#b.OnEnable",
                                           "C.Awake", "C.OnEnable"}));
    j.clear();
    world.Frame();
    // The phases do not interleave by object: the last Start comes before the first Update, and
    // the last Update before the first LateUpdate.
    EXPECT_EQ(j, (std::vector<std::string>{"P#a.Start", "P#b.Start", "C.Start", "P#a.Update", "P#b.Update",
                                           "C.Update", "P#a.LateUpdate", "P#b.LateUpdate", "C.LateUpdate"}));
    j.clear();
    world.Destroy(parent);
    EXPECT_TRUE(j.empty()) << "destruction waits for the end of the frame";
    world.Frame();
    // The whole subtree is disabled before the first OnDestroy, parents ahead of children in both
    // passes.
    EXPECT_EQ(Without(j, "Update"),
              (std::vector<std::string>{"P#a.OnDisable", "P#b.OnDisable", "C.OnDisable", "P#a.OnDestroy",
                                        "P#b.OnDestroy", "C.OnDestroy"}));
    EXPECT_TRUE(std::find(j.begin(), j.end(), "P#a.Update") == j.end())
        << "a destroyed object gets no more updates";
}

TEST(WorldLifecycle, InactiveObjectWaitsForAwakeUntilActivated) {
    std::vector<std::string> j;  // outlives the world, which reports to it while dying
    World world;
    Engine::GameObjectOptions options;
    options.active = false;
    GameObject* go = world.CreateGameObject("I", std::move(options));
    auto* r = go->AddComponent<Recorder>(&j);
    // Frames alone must not wake an inactive object, however many pass.
    world.Step(2);
    EXPECT_TRUE(j.empty());
    go->SetActive(true);
    // Activation makes both held-back calls inside SetActive; Start is absent because it needs a
    // frame.
    EXPECT_EQ(j, (std::vector<std::string>{"I.Awake", "I.OnEnable"}));
    world.Frame();
    EXPECT_EQ(r->updates, 1);
    go->SetActive(false);
    EXPECT_EQ(j.back(), "I.OnDisable");
    world.Frame();
    EXPECT_EQ(r->updates, 1);
    go->SetActive(true);
    EXPECT_EQ(j.back(), "I.OnEnable") << "Awake runs only once";
    EXPECT_EQ(std::count(j.begin(), j.end(), "I.Start"), 1);
}

TEST(WorldLifecycle, DisabledComponentAwakesButDoesNotEnableOrStart) {
    std::vector<std::string> j;  // outlives the world, which reports to it while dying
    World world;
    GameObject* go = world.CreateGameObject("D");
    Engine::GameObjectOptions options;
    // Holds Awake back past AddComponent. Without it the component would be awake and enabled
    // before SetEnabled(false) could reach it.
    options.deferLifecycle = true;
    GameObject* deferred = world.CreateGameObject("E", std::move(options));
    auto* r = deferred->AddComponent<Recorder>(&j);
    r->SetEnabled(false);
    world.ReleaseLifecycle(*deferred);
    EXPECT_EQ(j, (std::vector<std::string>{"E.Awake"}));
    world.Frame();
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    world.Frame();
    // Enabling later adds OnEnable and Start but no second Awake.
    EXPECT_EQ(Without(j, "Update"), (std::vector<std::string>{"E.Awake", "E.OnEnable", "E.Start"}));
    (void)go;
}

TEST(WorldLifecycle, DeferredHierarchyAwakesParentsFirstAfterRelease) {
    std::vector<std::string> j;  // outlives the world, which reports to it while dying
    World world;
    Engine::GameObjectOptions options;
    options.deferLifecycle = true;
    GameObject* root = world.CreateGameObject("R", std::move(options));
    GameObject* kid = world.CreateGameObject("K", &root->transform());
    // The child gets its component before the root does, so going by attach order would wake K
    // first. Release goes down the hierarchy instead and finishes R before K.
    kid->AddComponent<Recorder>(&j);
    root->AddComponent<Recorder>(&j);
    // The child was created without options of its own; it is deferred because its parent is.
    EXPECT_TRUE(kid->IsLifecycleDeferred());
    EXPECT_TRUE(j.empty());
    world.ReleaseLifecycle(*root);
    EXPECT_EQ(j, (std::vector<std::string>{"R.Awake", "R.OnEnable", "K.Awake", "K.OnEnable"}));
}

// Destroys other objects from its Update; the frame must carry on safely.
class Killer : public Engine::Component {
public:
    // Handles rather than raw pointers, because the list is not emptied after use: later Updates
    // go through the same entries when their objects are gone and the handles read as empty.
    std::vector<Engine::Ref<GameObject>> victims;
    bool spawn = false;

protected:
    void Update() override {
        for (auto& v : victims) world().Destroy(v.Get());
        if (spawn) {
            world().CreateGameObject("spawned")->AddComponent<Killer>();
            // Cleared so that one object is spawned in total. The new Killer starts with no
            // victims and with spawn off, so it does not spawn others.
            spawn = false;
        }
    }
};

TEST(WorldLifecycle, DestructionAndCreationDuringTraversal) {
    std::vector<std::string> j;  // outlives the world, which reports to it while dying
    World world;
    auto* killer = world.CreateGameObject("killer")->AddComponent<Killer>();
    GameObject* before = world.CreateGameObject("before");
    GameObject* after = world.CreateGameObject("after");
    auto* beforeRec = before->AddComponent<Recorder>(&j);
    after->AddComponent<Recorder>(&j);
    (void)beforeRec;
    // The killer is a root without a parent, so the second entry covers a handle that has no
    // object behind it.
    killer->victims = {Engine::Ref<GameObject>(after),
                       Engine::Ref<GameObject>(killer->gameObject().Parent())};
    killer->spawn = true;
    world.Frame();  // Start + first Update: kills "after" before it updates
    // The killer was attached first and updates first, so its victim loses the Update it was due
    // later in the same pass.
    EXPECT_TRUE(std::find(j.begin(), j.end(), "after.Update") == j.end());
    EXPECT_TRUE(std::find(j.begin(), j.end(), "after.OnDestroy") != j.end());
    // The original and the one spawned during Update, which is already found after that frame.
    EXPECT_EQ(world.FindObjectsOfType<Killer>().size(), 2u);
    // Runs the killer again with handles whose target no longer exists.
    world.Step(2);
    EXPECT_EQ(world.Find("after"), nullptr);
    EXPECT_NE(world.Find("before"), nullptr);
}

TEST(WorldObjects, RefReadsEmptyAfterDestruction) {
    World world;
    GameObject* go = world.CreateGameObject("x");
    auto* rec = go->AddComponent<Killer>();
    Engine::Ref<GameObject> ref(go);
    Engine::Ref<Killer> comp(rec);
    // A handle converts to one of a base type and goes on following the same component.
    Engine::Ref<Engine::Component> base = comp;
    world.Destroy(go);
    // Destroy just marks the object, so handles stay valid for code that runs later in the frame.
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_TRUE(go->IsDestroyPending());
    world.Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(base);
    EXPECT_TRUE(ref == nullptr);
    // A new object in the freed slot does not revive the old handle.
    GameObject* fresh = world.CreateGameObject("y");
    EXPECT_FALSE(ref);
    EXPECT_EQ(Engine::Ref<GameObject>(fresh)->name(), "y");
}

// Destroying an object takes its whole subtree out of the frame at once: a grandchild destroyed
// through its grandparent from an earlier Update gets no Update or LateUpdate after it, then its
// disable and destroy calls at the end of the frame, and reads as empty afterwards.
TEST(WorldObjects, DestroyingAnObjectTakesItsChildrenOutOfTheFrameAndTheWorld) {
    std::vector<std::string> j;  // outlives the world, which reports to it while dying
    World world;
    auto* killer = world.CreateGameObject("killer")->AddComponent<Killer>();
    GameObject* parent = world.CreateGameObject("P");
    parent->AddComponent<Recorder>(&j);
    GameObject* child = world.CreateGameObject("C", &parent->transform());
    auto* childRecorder = child->AddComponent<Recorder>(&j);
    GameObject* grandchild = world.CreateGameObject("G", &child->transform());
    grandchild->AddComponent<Recorder>(&j);
    // Gets the Start calls over with, so the journal cleared below can be compared in full,
    // without filtering.
    world.Frame();
    const Engine::Ref<GameObject> childRef(child);
    const Engine::Ref<GameObject> grandchildRef(grandchild);
    const Engine::Ref<Recorder> childComponent(childRecorder);
    j.clear();

    killer->victims.emplace_back(parent);
    world.Frame();
    // The list is unfiltered, so a stray Update or LateUpdate from any of the three objects would
    // fail it.
    EXPECT_EQ(j, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "G.OnDisable", "P.OnDestroy",
                                           "C.OnDestroy", "G.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildRef);
    EXPECT_FALSE(childComponent);
}

TEST(WorldObjects, RefSurvivesTheWorld) {
    // Declared outside the block so that it is still there, and is read, after the world has been
    // destroyed.
    Engine::Ref<GameObject> ref;
    {
        World world;
        ref = world.CreateGameObject("gone");
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
}

TEST(WorldObjects, DestroyingATransformIsRefused) {
    // Must exist before the refused call, since the test counts the error logged by it.
    Engine::LogCapture log;
    World world;
    GameObject* go = world.CreateGameObject("t");
    world.Destroy(&go->transform());
    world.Frame();
    // The request is dropped, not postponed: the object is still alive after a full frame.
    EXPECT_TRUE(world.IsAlive(go));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST(WorldObjects, DestroyComponentOnly) {
    std::vector<std::string> j;  // outlives the world, which reports to it while dying
    World world;
    GameObject* go = world.CreateGameObject("o");
    auto* a = go->AddComponent<Recorder>(&j, "a");
    go->AddComponent<Recorder>(&j, "b");
    world.Frame();
    j.clear();
    world.Destroy(a);
    // The lookup skips the component at once, although its OnDisable and OnDestroy come with the
    // next frame.
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u) << "a component being destroyed is no longer found";
    world.Frame();
    EXPECT_EQ(Without(j, "Update"), (std::vector<std::string>{"o#a.OnDisable", "o#a.OnDestroy"}));
    EXPECT_EQ(go->components().size(), 2u);  // transform + b
}

TEST(WorldObjects, LookupsThroughTheHierarchy) {
    std::vector<std::string> j;  // outlives the world, which reports to it while dying
    World world;
    GameObject* root = world.CreateGameObject("root");
    GameObject* mid = world.CreateGameObject("mid", &root->transform());
    GameObject* leaf = world.CreateGameObject("leaf", &mid->transform());
    auto* leafRec = leaf->AddComponent<Recorder>(&j);
    auto* rootKiller = root->AddComponent<Killer>();
    // Makes the leaf inactive in the hierarchy as well, which hides its component from searches
    // that do not ask for inactive objects.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    // The argument true includes inactive objects.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), leafRec);
    EXPECT_EQ(leaf->GetComponentInParent<Killer>(true), rootKiller);
    EXPECT_TRUE(world.FindObjectsOfType<Recorder>().empty());
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 1u);
    // The path is relative to the transform searched from, so it leaves out "root", whereas
    // GetPath starts with it.
    EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
    EXPECT_EQ(leaf->transform().GetPath(), "root/mid/leaf");
    mid->SetActive(true);
    EXPECT_EQ(world.Find("root/mid/leaf"), leaf);
    // The world lookup takes a bare name for an object at any depth as well as a full path from
    // the root.
    EXPECT_EQ(world.Find("leaf"), leaf);
}

TEST(WorldScenes, DontDestroyOnLoadSurvivesSceneUnload) {
    World world;
    Engine::Scene& first = world.CreateScene("First", 0);
    // Objects created without a scene option go into the active scene, so all three below start
    // out in First.
    world.SetActiveScene(first);
    GameObject* stays = world.CreateGameObject("stays");
    GameObject* goes = world.CreateGameObject("goes");
    GameObject* child = world.CreateGameObject("child", &stays->transform());
    world.DontDestroyOnLoad(stays);
    // The call moves the whole subtree, so the child leaves First together with its parent.
    EXPECT_EQ(child->scene(), &world.dontDestroyOnLoadScene());
    Engine::Ref<GameObject> staysRef(stays), goesRef(goes);
    world.UnloadScene(first);
    EXPECT_TRUE(staysRef);
    // Unloading destroys at once: no frame has run between the call and this check.
    EXPECT_FALSE(goesRef);
    // One Transform for stays and one for its child; goes has left none behind.
    EXPECT_EQ(world.FindObjectsOfType<Engine::Transform>().size(), 2u);
}

TEST(WorldScenes, SiblingOrderOfRootsAndChildren) {
    World world;
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    GameObject* c1 = world.CreateGameObject("c1", &a->transform());
    GameObject* c2 = world.CreateGameObject("c2", &a->transform());
    // Roots are numbered among themselves in creation order, so b follows a.
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(world.activeScene().GetRootGameObjects().front(), b);
    c2->transform().SetSiblingIndex(0);
    EXPECT_EQ(a->transform().GetChild(0), &c2->transform());
    // Moving c2 to the front pushes c1 from 0 to 1.
    EXPECT_EQ(c1->transform().GetSiblingIndex(), 1);
}

// A component that heard OnEnable hears OnDisable before OnDestroy on every way its object ends,
// so the lists components join on enable (bodies, colliders, sound sources, agents, cameras) drop
// it before it is freed.
TEST(WorldLifecycle, EveryEnabledComponentIsDisabledBeforeItIsDestroyed) {
    struct Case {
        const char* name;
        // How the object ends. A plain function pointer is enough because the lambdas capture
        // nothing.
        void (*end)(World&, GameObject& object, Engine::Scene& scene);
    };
    const Case cases[] = {
        {"destroyed, then hidden",
         [](World& w, GameObject& o, Engine::Scene&) {
             // Two reasons to disable meet in one frame, the pending destruction and the hiding,
             // yet OnDisable must be heard once.
             w.Destroy(&o);
             o.SetActive(false);
             w.Step(1);
         }},
        {"destroyed, then its parent hidden",
         [](World& w, GameObject& o, Engine::Scene&) {
             w.Destroy(&o);
             // The object's own flag stays on here; it goes inactive through its parent while its
             // destruction is pending.
             o.Parent()->SetActive(false);
             w.Step(1);
         }},
        {"destroyed and hidden, then its scene unloaded",
         [](World& w, GameObject& o, Engine::Scene& scene) {
             // No frame follows, so unloading has to complete a destruction that is still waiting.
             w.Destroy(&o);
             o.SetActive(false);
             w.UnloadScene(scene);
         }},
        {"hidden with its scene unloaded",
         [](World& w, GameObject& o, Engine::Scene& scene) {
             // OnDisable is heard here already, so the unload must add OnDestroy alone.
             o.SetActive(false);
             w.UnloadScene(scene);
         }},
        {"with the world", [](World&, GameObject&, Engine::Scene&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Outlives the inner block, because in the last case the callbacks come from the world's
        // destructor.
        std::vector<std::string> journal;
        {
            World world;
            // A scene of its own lets a case unload it and still query the world afterwards.
            Engine::Scene& scene = world.CreateScene("Battle", 1);
            Engine::GameObjectOptions inBattle;
            inBattle.scene = &scene;
            auto* parent = world.CreateGameObject("Line", std::move(inBattle));
            auto* dot = world.CreateGameObject("Dot", &parent->transform());
            dot->AddComponent<Recorder>(&journal);
            // Engine components that join a list when enabled, put beside the recorder so that the
            // lists and the callbacks are checked on the same object.
            dot->AddComponent<Engine::Rigidbody>();
            dot->AddComponent<Engine::BoxCollider>();
            dot->AddComponent<Engine::AudioSource>();
            dot->AddComponent<Engine::Camera>();
            auto& physics = world.GetOrCreateSystem<Engine::PhysicsWorld>();
            auto& audio = world.GetOrCreateSystem<Engine::AudioSystem>();
            // Proves that the components did join. Without these checks the zero counts below
            // would also hold if nothing had ever been registered.
            ASSERT_EQ(physics.bodyCount(), 1u);
            ASSERT_EQ(physics.colliderCount(), 1u);
            ASSERT_EQ(audio.sources().size(), 1u);
            ASSERT_EQ(Engine::Camera::allCamerasCount(world), 1);

            c.end(world, *dot, scene);

            // In the last case nothing has ended the object yet, so the lists are still filled
            // here, and they are gone with the world after the block.
            if (std::string(c.name) != "with the world") {
                EXPECT_EQ(physics.bodyCount(), 0u);
                EXPECT_EQ(physics.colliderCount(), 0u);
                EXPECT_TRUE(audio.sources().empty());
                EXPECT_EQ(Engine::Camera::allCamerasCount(world), 0);
            }
        }
        // Equality also rejects a second OnDisable. Start is not expected, because no case runs a
        // frame while the object is still active and not marked for destruction.
        EXPECT_EQ(Without(journal, "Update"),
                  (std::vector<std::string>{"Dot.Awake", "Dot.OnEnable", "Dot.OnDisable", "Dot.OnDestroy"}));
    }
}

// Notes its object's name each Update and LateUpdate; the frame's journal is compared with what
// a walk over every component would call.
class Probe : public Engine::Component {
public:
    explicit Probe(std::vector<std::string>* journal) : journal_(journal) {}

protected:
    void Update() override { journal_->push_back(gameObject().name()); }
    // The suffix lets one journal hold both phases and still be split apart afterwards.
    void LateUpdate() override { journal_->push_back(gameObject().name() + ".late"); }

private:
    std::vector<std::string>* journal_;
};

// Runs a case's step during its Update: attached first it acts before every probe is called,
// attached last after them.
class Actor : public Engine::Component {
public:
    // Left empty unless a case sets it, so an Actor does nothing in the other frames.
    std::function<void()> act;

protected:
    void Update() override {
        if (act) act();
        // Reset after the call has returned, so a step runs in one frame and is not repeated in
        // the next.
        act = nullptr;
    }
};

// What a walk over every component in attach order would call now.
std::vector<std::string> ScanForUpdates(World& world) {
    // Asks for inactive probes too and leaves the filtering to the conditions below, so that the
    // rule is spelled out here.
    std::vector<Probe*> probes = world.FindObjectsOfType<Probe>(true);
    // Restores attach order from the instance ids, so the result does not depend on the order of
    // the search. This relies on ids growing as components are attached.
    std::sort(probes.begin(), probes.end(),
              [](const Probe* a, const Probe* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    std::vector<std::string> out;
    for (const Probe* p : probes)
        if (p->HasStarted() && p->isActiveAndEnabled()) out.push_back(p->gameObject().name());
    return out;
}

// Keeps the Update entries, which are bare object names; a name containing ".late" would be lost.
std::vector<std::string> Updates(const std::vector<std::string>& journal) {
    return Without(journal, ".late");
}

TEST(WorldFrameCalls, TheCalledBehavioursStayRightThroughActivationDeactivationAndDestruction) {
    // In attach order: first (actor), a and b under the parent "pa", c, d, then last (actor).
    struct Objects {
        // References into the loop body below, so this struct must not outlive that world and
        // journal.
        World& world;
        std::vector<std::string>& journal;
        GameObject* pa;
        // The pointers are not refreshed when a probe is destroyed, so a step must not use an
        // entry after destroying it. A misspelt name throws through go(), while the [] used in the
        // cases would insert a null entry.
        std::map<std::string, Probe*> probe;
        GameObject& go(const std::string& name) const { return probe.at(name)->gameObject(); }
    };
    struct Case {
        const char* name;
        // An empty function means the case has no such step, and the loop skips it.
        std::function<void(Objects&)> setup;  // after the first frame
        std::function<void(Objects&)> early;  // during the next frame's Update, before the probes
        std::function<void(Objects&)> late;   // and after them
        // Names updated in the frame in which early and late act; frame3 holds those of the frame
        // after, when the change has settled.
        std::vector<std::string> frame2;
        std::vector<std::string> frame3;
    };
    const std::vector<std::string> all{"a", "b", "c", "d"};
    // Where the two lists differ, the change came too late for the running pass: a probe added in
    // frame two is first called in frame three, and one disabled after its turn is still listed in
    // frame two.
    const std::vector<Case> cases{
        {"nothing changes", {}, {}, {}, all, all},
        {"a component disabled before its turn",
         {},
         [](Objects& o) { o.probe["c"]->SetEnabled(false); },
         {},
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"its object deactivated before its turn",
         {},
         [](Objects& o) { o.go("c").SetActive(false); },
         {},
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"a parent deactivated", {}, [](Objects& o) { o.pa->SetActive(false); }, {}, {"c", "d"}, {"c", "d"}},
        {"a parent activated again",
         [](Objects& o) { o.pa->SetActive(false); },
         [](Objects& o) { o.pa->SetActive(true); },
         {},
         all,
         all},
        {"destroyed mid-frame",
         {},
         [](Objects& o) { o.world.Destroy(&o.go("c")); },
         {},
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"its component destroyed mid-frame",
         {},
         [](Objects& o) { o.world.Destroy(o.probe["b"]); },
         {},
         {"a", "c", "d"},
         {"a", "c", "d"}},
        {"destroyed at once mid-frame",
         {},
         [](Objects& o) { o.world.DestroyImmediate(&o.go("c")); },
         {},
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"a parent destroyed mid-frame",
         {},
         [](Objects& o) { o.world.Destroy(o.pa); },
         {},
         {"c", "d"},
         {"c", "d"}},
        {"added during the loop",
         {},
         [](Objects& o) { o.world.CreateGameObject("e")->AddComponent<Probe>(&o.journal); },
         {},
         all,
         {"a", "b", "c", "d", "e"}},
        {"enabled again before its turn",
         [](Objects& o) { o.probe["c"]->SetEnabled(false); },
         [](Objects& o) { o.probe["c"]->SetEnabled(true); },
         {},
         all,
         all},
        {"enabled again before its turn, after its place was tidied",
         [](Objects& o) {
             o.probe["c"]->SetEnabled(false);
             // A whole frame passes with c disabled, so enabling it must put it back between b and
             // d, not at the end.
             o.world.Frame();
         },
         [](Objects& o) { o.probe["c"]->SetEnabled(true); },
         {},
         all,
         all},
        {"disabled and enabled again before its turn",
         {},
         [](Objects& o) {
             o.probe["c"]->SetEnabled(false);
             // Within one pass the probe must be called exactly once, neither skipped for the
             // first change nor doubled by the second.
             o.probe["c"]->SetEnabled(true);
         },
         {},
         all,
         all},
        {"enabled again after its turn",
         [](Objects& o) {
             o.go("a").SetActive(false);
             // Here a is inactive when its turn passes and comes back from the last actor. It
             // misses that Update but must get the LateUpdate of the same frame, as it has already
             // started.
             o.world.Frame();
         },
         {},
         [](Objects& o) { o.go("a").SetActive(true); },
         {"b", "c", "d"},
         all},
        {"disabled after its turn",
         {},
         {},
         [](Objects& o) { o.probe["b"]->SetEnabled(false); },
         all,
         {"a", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        World world;
        // Attached before the probes, so its Update runs ahead of theirs; the actor called last is
        // attached after them for the opposite reason. Moving either creation would change when
        // the steps act.
        auto* first = world.CreateGameObject("first")->AddComponent<Actor>();
        Objects o{world, journal, world.CreateGameObject("pa"), {}};
        for (const char* name : {"a", "b"})
            o.probe[name] = world.CreateGameObject(name, &o.pa->transform())->AddComponent<Probe>(&journal);
        for (const char* name : {"c", "d"})
            o.probe[name] = world.CreateGameObject(name)->AddComponent<Probe>(&journal);
        auto* last = world.CreateGameObject("last")->AddComponent<Actor>();
        // Lets the probes start, so in the compared frames a missing call comes from the case and
        // not from a Start still to come.
        world.Frame();
        if (c.setup) c.setup(o);
        // Captures by reference, which holds because the step runs in a Frame within this same
        // iteration.
        if (c.early) first->act = [&] { c.early(o); };
        if (c.late) last->act = [&] { c.late(o); };
        // Comes after setup, since some setups run a frame of their own and leave entries behind.
        journal.clear();
        world.Frame();
        EXPECT_EQ(Updates(journal), c.frame2);
        // LateUpdate calls what a walk would, once the Update's changes are made.
        std::vector<std::string> late;
        // Strips the five characters of ".late", so "a.late" becomes "a" and compares with the
        // plain names of the scan.
        for (const auto& e : journal)
            if (e.ends_with(".late")) late.push_back(e.substr(0, e.size() - 5));
        EXPECT_EQ(late, ScanForUpdates(world));
        journal.clear();
        world.Frame();
        EXPECT_EQ(Updates(journal), c.frame3);
        // The same journal is held against the written list and the scan, so the two expectations
        // also check each other.
        EXPECT_EQ(Updates(journal), ScanForUpdates(world));
    }
}

}  // namespace
