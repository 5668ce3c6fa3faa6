/*
 * Runs scene loads and unloads against small JSON files in a temporary asset directory and checks
 * what the world holds afterwards. A request returns an operation at once and the work happens in
 * a later frame, so the tests step the world before they look at the result. Scene events and test
 * components write to one shared journal, whose order shows when injection, Awake, activation and
 * teardown happen. Failing loads are judged by the captured log and by the state they must leave
 * untouched.
 */
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/scene/test_components.h"

namespace {

using Engine::AsyncOperation;
using Engine::GameObject;
using Engine::LoadSceneMode;
using Engine::LogLevel;
using Engine::Scene;
using SceneTests::Journal;
using SceneTests::TestBow;
using SceneTests::TestHealth;
using SceneTests::TestRecorder;

// Gives each test a fresh world, three scenes in the build settings and a journal of scene events
// and component callbacks. The scene manager is created before the asset root is set, which works
// because nothing has asked it for a file yet.
class SceneManagerTest : public testing::Test {
protected:
    SceneManagerTest() : scenes(world.GetOrCreateSystem<Engine::SceneManager>()) {
        SceneTests::RegisterTestComponents(world);
        dir.Write("Scenes/BuildSettings.json", R"({"scenes": ["Boot", "Menu", "Battle"]})");
        dir.Write("Scenes/Boot.json", R"({"objects": [{"name": "Boot"}]})");
        dir.Write("Scenes/Menu.json", R"({"objects": [
            {"name": "Hud", "children": [{"name": "Bar", "components": [{"type": "TestHealth"}]}]},
            {"name": "Menu", "components": [{"type": "TestRecorder", "fields": {"label": "menu"}},
                                            {"type": "TestBow", "fields": {"target": "Hud/Bar", "owner": "Hud"}}]}
        ]})");
        dir.Write("Scenes/Battle.json", R"({"objects": [
            {"name": "Field", "components": [{"type": "TestRecorder", "fields": {"label": "battle"}}]}]})");
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
        // This event fires once the objects exist with their fields set, which is why Note can
        // already write the label, as in "menu Inject". It is the last chance to hand over the
        // journal before Awake writes to it.
        built = scenes.sceneBuilt.Subscribe([this](Scene& s) {
            // As the injection context would: hand every recorder its journal before Awake.
            for (GameObject* root : s.GetRootGameObjects())
                for (TestRecorder* r : root->GetComponentsInChildren<TestRecorder>(true)) {
                    EXPECT_FALSE(r->HasAwoken());
                    r->journal = &journal;
                    r->Note("Inject");
                }
            journal.push_back("built " + s.name());
        });
        unloading =
            scenes.sceneUnloading.Subscribe([this](Scene& s) { journal.push_back("unloading " + s.name()); });
        loaded = scenes.sceneLoaded.Subscribe([this](Scene& s, LoadSceneMode mode) {
            journal.push_back("loaded " + s.name() +
                              (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        unloaded =
            scenes.sceneUnloaded.Subscribe([this](Scene& s) { journal.push_back("unloaded " + s.name()); });
        // previous is null when no scene was active just before, as in a Single load that has
        // already unloaded the old one; the journal then shows "-".
        changed = scenes.activeSceneChanged.Subscribe([this](Scene* previous, Scene& next) {
            journal.push_back("active " + (previous ? previous->name() : std::string("-")) + " -> " +
                              next.name());
        });
    }
    ~SceneManagerTest() override {
        // Recorders write to the journal until their OnDestroy: end the scenes first.
        for (Scene* s : world.scenes())
            while (!s->GetRootGameObjects().empty()) world.DestroyImmediate(s->GetRootGameObjects().back());
        // Objects kept across loads sit in a scene of their own and are cleared the same way. Both
        // loops end because DestroyImmediate takes the root off the list before it returns.
        while (!world.dontDestroyOnLoadScene().GetRootGameObjects().empty())
            world.DestroyImmediate(world.dontDestroyOnLoadScene().GetRootGameObjects().back());
    }

    // Loads, steps until done, then one more frame for the new objects' Start.
    AsyncOperation Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        // A failed load is done as well, so this does not prove success; tests that care check
        // succeeded() on the returned operation. It has to be EXPECT, since ASSERT cannot be used
        // in a function that returns a value.
        AsyncOperation op = scenes.LoadSceneAsync(name, mode);
        EXPECT_TRUE(world.RunUntil([&] { return op.isDone(); }, 3));
        world.Step(1);
        return op;
    }

    // Declaration order matters: members are destroyed in reverse, so the connections go before
    // the world and the journal outlives both. The scenes reference is taken from world and must
    // come after it.
    TestSupport::TempAssetDir dir;
    Journal journal;
    Engine::World world;
    Engine::SceneManager& scenes;
    Engine::LogCapture capture;
    Engine::Connection built, unloading, loaded, unloaded, changed;
};

TEST_F(SceneManagerTest, LoadsByBuildIndexOnALaterFrame) {
    EXPECT_EQ(scenes.buildScenes(), (std::vector<std::string>{"Boot", "Menu", "Battle"}));
    AsyncOperation op = scenes.LoadSceneAsync(1);
    bool called = false;
    // Registering after the request is early enough, because the load does not start until the
    // next frame.
    op.OnCompleted([&](const AsyncOperation& done) {
        called = true;
        EXPECT_TRUE(done.succeeded());
    });
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(op.progress(), 0.0f);
    EXPECT_EQ(scenes.GetSceneByName("Menu"), nullptr);

    world.Step(1);
    ASSERT_TRUE(op.isDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(op.progress(), 1.0f);
    Scene& menu = scenes.GetActiveScene();
    EXPECT_EQ(menu.name(), "Menu");
    EXPECT_EQ(menu.buildIndex(), 1);
    EXPECT_EQ(menu.path(), "Scenes/Menu.json");
    EXPECT_TRUE(menu.isLoaded());
    EXPECT_EQ(op.sceneHandle(), menu.handle());
    EXPECT_EQ(scenes.GetSceneByBuildIndex(1), &menu);
    EXPECT_EQ(scenes.GetSceneByName("Menu"), &menu);
    EXPECT_EQ(scenes.sceneCount(), 1) << "the start-up scene is gone";
    ASSERT_EQ(menu.rootCount(), 2);

    // References across the scene's roots resolve by path from the scene.
    auto* bow = world.FindObjectOfType<TestBow>();
    ASSERT_NE(bow, nullptr);
    // Both paths start at the scene, not at the object that holds the bow: Hud is another root.
    // The same kind of path yields a component for target and the object itself for owner.
    EXPECT_EQ(bow->target.Get(), world.Find("Hud/Bar")->GetComponent<TestHealth>());
    EXPECT_EQ(bow->owner.Get(), world.Find("Hud"));

    // Start is not in the list yet: the single step above ran the load, and Start follows in the
    // next frame.
    EXPECT_EQ(journal, (Journal{"menu Inject", "built Menu", "menu Awake", "menu OnEnable",
                                "active - -> Menu", "loaded Menu single"}));
    world.Step(1);
    EXPECT_EQ(journal.back(), "menu Start");
    EXPECT_EQ(capture.Count(LogLevel::Error) + capture.Count(LogLevel::Warning), 0u);
}

TEST_F(SceneManagerTest, SingleLoadReplacesTheScenesButKeepsDontDestroyOnLoadObjects) {
    Load("Menu");
    GameObject* keeper = world.CreateGameObject("Keeper");
    world.DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, so it can be tested after the load, where a
    // plain pointer would dangle.
    Engine::Ref<GameObject> menuObject(world.Find("Menu"));
    ASSERT_TRUE(menuObject);
    // Drops the entries of Menu's own load, so the list compared below begins with its unloading.
    journal.clear();

    const AsyncOperation op = Load("Battle");
    EXPECT_TRUE(op.succeeded());
    EXPECT_FALSE(menuObject) << "the menu's objects are gone";
    EXPECT_TRUE(world.IsAlive(keeper));
    EXPECT_EQ(keeper->scene(), &world.dontDestroyOnLoadScene());
    EXPECT_EQ(scenes.GetSceneByName("Menu"), nullptr);
    EXPECT_EQ(scenes.GetActiveScene().name(), "Battle");
    EXPECT_EQ(scenes.sceneCount(), 1);
    // The old scene's context goes before its objects, then the new one's runs before their Awake.
    EXPECT_EQ(journal, (Journal{"unloading Menu", "menu OnDestroy", "unloaded Menu", "battle Inject",
                                "built Battle", "battle Awake", "battle OnEnable", "active - -> Battle",
                                "loaded Battle single", "battle Start"}));
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsScene) {
    Load("Battle");
    Load("Menu", LoadSceneMode::Additive);
    EXPECT_EQ(scenes.sceneCount(), 2);
    EXPECT_EQ(scenes.GetActiveScene().name(), "Battle");
    Scene* menu = scenes.GetSceneByName("Menu");
    ASSERT_NE(menu, nullptr);
    // Scenes are indexed in the order they were loaded: Battle is 0 and Menu is 1.
    EXPECT_EQ(scenes.GetSceneAt(1), menu);
    // Searches for one entry, because the journal still holds everything from Battle's load too.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "loaded Menu additive"), journal.end());
    journal.clear();

    AsyncOperation op = scenes.UnloadSceneAsync(*menu);
    EXPECT_FALSE(op.isDone());
    world.Step(1);
    EXPECT_TRUE(op.succeeded());
    // No "active" entry appears, since Battle was the active scene all along.
    EXPECT_EQ(journal, (Journal{"unloading Menu", "menu OnDestroy", "unloaded Menu"}));
    EXPECT_EQ(scenes.sceneCount(), 1);
    EXPECT_NE(world.Find("Field"), nullptr);

    Scene* battle = scenes.GetSceneByName("Battle");
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(scenes.SetActiveScene(*battle));
    // CreateScene adds a scene without loading it, so SetActiveScene must refuse it, return false
    // and log why.
    Scene& unloadedScene = world.CreateScene("Loose", -1);
    EXPECT_FALSE(scenes.SetActiveScene(unloadedScene));
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "[SceneManager] Can not make 'Loose' active: the scene is not loaded"));
}

struct BadScene {
    const char* load;  // a scene name, or "#n" for a build index
    const char* file;  // contents of Scenes/<load>.json, nullptr for none
    // The whole log line with its "[SceneManager] " prefix; the operation's own error is the same
    // text without it.
    const char* error;
};
// Names the case by its expected error in test listings.
[[maybe_unused]] void PrintTo(const BadScene& c, std::ostream* os) {
    *os << c.error;
}

class SceneManagerErrors : public SceneManagerTest, public testing::WithParamInterface<BadScene> {};

TEST_P(SceneManagerErrors, FailOneErrorLineAndChangeNothing) {
    // A good scene goes in first, so that there is something a failed load could damage.
    Load("Menu");
    const size_t objects = world.LiveObjectCount();
    journal.clear();
    capture.Clear();
    const std::string load = GetParam().load;
    if (GetParam().file) dir.Write("Scenes/" + load + ".json", GetParam().file);

    // "#7" becomes build index 7, past the end of the three listed scenes; other values are passed
    // on as names.
    AsyncOperation op =
        load[0] == '#' ? scenes.LoadSceneAsync(std::stoi(load.substr(1))) : scenes.LoadSceneAsync(load);
    world.Step(1);
    ASSERT_TRUE(op.isDone());
    EXPECT_FALSE(op.succeeded());
    EXPECT_EQ(capture.Lines(LogLevel::Error), std::vector<std::string>{GetParam().error});
    EXPECT_EQ(op.error(), std::string(GetParam().error).substr(std::string("[SceneManager] ").size()));
    EXPECT_EQ(scenes.GetActiveScene().name(), "Menu");
    EXPECT_EQ(scenes.sceneCount(), 1);
    // Dangling describes two objects and fails on a reference between them, yet none of its
    // objects may stay behind.
    EXPECT_EQ(world.LiveObjectCount(), objects);
    // An empty journal means the old scene was not even told to unload: a Single load gives it up
    // only once the new one is known to be good.
    EXPECT_TRUE(journal.empty());
}

// The cases fail at different stages: finding the file, reading the JSON, checking its shape,
// creating components and resolving references. Broken's text is 22 characters long, so its end is
// reported at column 23.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneManagerErrors,
    testing::Values(
        BadScene{"Nowhere", nullptr, "[SceneManager] Scenes/Nowhere.json: no such file"},
        BadScene{"#7", nullptr, "[SceneManager] No scene at build index 7 (3 in the build settings)"},
        BadScene{"Broken", R"({"objects": [{"name": )",
                 "[SceneManager] Scenes/Broken.json: malformed JSON: parse error at line 1, column 23: "
                 "syntax error "
                 "while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        BadScene{"Odd", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "[SceneManager] Scenes/Odd.json: unknown component type 'Nope' on 'A'"},
        BadScene{"Dangling", R"({"objects": [{"name": "A"}, {"name": "B",
                                 "components": [{"type": "TestBow", "fields": {"owner": "C"}}]}]})",
                 "[SceneManager] Scenes/Dangling.json: reference 'C' in B TestBow.owner names no object"},
        BadScene{"Flat", R"({"objects": {"name": "A"}})",
                 "[SceneManager] Scenes/Flat.json: \"objects\" must be a list"},
        BadScene{"../Escape", nullptr,
                 "[SceneManager] Scenes/../Escape.json: refused: it leaves the asset directory"}));

TEST_F(SceneManagerTest, MissingBuildSettingsIsOneErrorAndAnEmptyList) {
    // The list is read when first asked for, so removing the file here, after the fixture wrote
    // it, is early enough.
    std::filesystem::remove(dir.path() / "Scenes/BuildSettings.json");
    EXPECT_TRUE(scenes.buildScenes().empty());
    // The second call must not try again and log again: two calls, one error.
    EXPECT_TRUE(scenes.buildScenes().empty());
    EXPECT_EQ(capture.Lines(LogLevel::Error),
              std::vector<std::string>{"[SceneManager] Scenes/BuildSettings.json: no such file"});
}

TEST_F(SceneManagerTest, LoadRequestedFromACallbackWaitsForTheNextFrame) {
    AsyncOperation second;
    auto chain = scenes.sceneLoaded.Subscribe([&](Scene& s, LoadSceneMode) {
        // The name check stops the chain: Battle's own load fires this handler too, and would
        // otherwise request Battle again.
        if (s.name() == "Boot") second = scenes.LoadSceneAsync("Battle");
    });
    scenes.LoadSceneAsync(0);
    world.Step(1);
    // A valid operation shows that the handler ran during the step; it is not done, because a
    // request made while a load is being finished is left for the next frame.
    ASSERT_TRUE(second.IsValid());
    EXPECT_FALSE(second.isDone());
    world.Step(1);
    EXPECT_TRUE(second.succeeded());
    EXPECT_EQ(scenes.GetActiveScene().name(), "Battle");
}

// The game's scenes need the game's component types; the framework's tests boot them.
TEST(SceneManagerBoot, TheGamesBuildSettingsStartWithTheBootScene) {
    Engine::World world;
    // Uses the project's real data in place of a temporary directory. Only the build list is read
    // and no scene is loaded, as the game's component types are not registered here.
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    auto& scenes = world.GetOrCreateSystem<Engine::SceneManager>();
    ASSERT_FALSE(scenes.buildScenes().empty());
    EXPECT_EQ(scenes.buildScenes()[0], "Boot");
}

TEST_F(SceneManagerTest, SceneObjectsPlaceTemplatesWithTheirOwnOverridesAndAdditions) {
    // Inside a template, paths start at the template's root: "Top" is its child and "." is the
    // root itself. Template names leave out the ".json" ending.
    dir.Write("Templates/Tower.json", R"({"name": "Tower", "tag": "Tower",
        "components": [{"type": "TestBow", "fields": {"target": "Top", "owner": "."}}], "children": [
        {"name": "Top", "components": [{"type": "TestHealth"}]},
        {"name": "Flag", "template": "Templates/Flag"}]})");
    dir.Write("Templates/Flag.json", R"({"name": "Flag", "components": [{"type": "TestRecorder",
        "fields": {"label": "flag"}}]})");
    // The scene entry renames the root, moves it and adds a child, while the tag and components it
    // does not mention come from the template.
    dir.Write("Scenes/Keep.json", R"({"objects": [
        {"name": "West", "template": "Templates/Tower", "transform": {"position": {"x": -5}},
         "children": [{"name": "Door"}]},
        {"name": "Archer", "components": [{"type": "TestBow", "fields": {"target": "West/Top", "owner": "West/Door"}}]}
    ]})");
    Load("Keep");
    GameObject* west = world.Find("West");
    ASSERT_NE(west, nullptr);
    EXPECT_EQ(west->tag(), "Tower");
    EXPECT_FLOAT_EQ(west->transform().localPosition().x, -5.0f);
    // Top and Flag come from the template and Door from the scene, which makes 3: added children
    // join the template's and do not replace them.
    ASSERT_EQ(west->transform().childCount(), 3);
    EXPECT_NE(world.Find("West/Flag")->GetComponent<TestRecorder>(), nullptr)
        << "nested templates expand too";
    auto* bow = world.Find("Archer")->GetComponent<TestBow>();
    EXPECT_EQ(bow->target.Get(), world.Find("West/Top")->GetComponent<TestHealth>())
        << "references reach into a placed template";
    EXPECT_EQ(bow->owner.Get(), world.Find("West/Door"));
    auto* towerBow = west->GetComponent<TestBow>();
    ASSERT_NE(towerBow, nullptr);
    EXPECT_EQ(towerBow->target.Get(), world.Find("West/Top")->GetComponent<TestHealth>())
        << "the template's own references start at its placed root";
    EXPECT_EQ(towerBow->owner.Get(), west);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(SceneManagerTest, AMissingOrSelfIncludingTemplateFailsTheSceneWithOneError) {
    // This template places itself as its own child, so expanding it without a check would never
    // end.
    dir.Write("Templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Templates/Loop"}]})");
    dir.Write("Scenes/Missing.json", R"({"objects": [{"name": "A", "template": "Templates/Nowhere"}]})");
    dir.Write("Scenes/Looping.json", R"({"objects": [{"name": "B", "template": "Templates/Loop"}]})");
    for (const char* scene : {"Missing", "Looping"}) {
        // The capture is not cleared between the two scenes, so each one is measured against the
        // count before it.
        const size_t errorsBefore = capture.Count(LogLevel::Error);
        // Keeps the expected error off the console; the capture still counts it.
        Engine::Log::SetConsoleEnabled(false);
        (void)scenes.LoadSceneAsync(scene, LoadSceneMode::Additive);
        // Three frames instead of one also show that a failed load is not tried again with a
        // second error.
        world.Step(3);
        Engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(capture.Count(LogLevel::Error), errorsBefore + 1) << scene;
        // Missing would have created A and Looping B, so the first letter of the scene name picks
        // the object to look for.
        EXPECT_EQ(world.Find(scene[0] == 'M' ? "A" : "B"), nullptr) << scene;
    }
}

}  // namespace
