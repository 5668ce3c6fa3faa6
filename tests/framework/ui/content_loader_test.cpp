/*
 * Checks how ContentLoader loads assets by key, shares them between callers and hands them over as
 * documents, templates or components. The fixture writes JSON files to a temporary directory that
 * serves as the store's root, and a load finishes when the world is stepped, so each test can look
 * at the state before and after completion. The cases go through shared loads, read ahead,
 * synchronous lookups, unloading, failed loads and assets of the wrong kind. Reference counts in
 * the AssetStore show how often a key is really held.
 */
#include "framework/ui/content_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace ContentLoaderTest {

using Bowfolk::Loader::ContentLoader;

// Stands for the game's content components (a castle's level content, a land's theme).
class ThemeContent : public Engine::Component {
    BOWFOLK_COMPONENT(ThemeContent)

public:
    std::string ground;
    // Turns true on Awake, which lets a test see whether a handed component has been woken.
    bool awoken = false;
    void Visit(Engine::FieldVisitor& v) override { v.Field("ground", ground); }

protected:
    void Awake() override { awoken = true; }
};

struct ContentLoaderFixture : testing::Test {
    TestSupport::TempAssetDir assets;
    Engine::World world;
    Engine::AssetStore& store = world.GetOrCreateSystem<Engine::AssetStore>();
    // Declared after world, so it is built with a live world and destroyed before it.
    ContentLoader loader{world};
    std::vector<std::string> calls;

    // The console switch is global to the process, so the destructor turns it back on for the
    // tests that follow.
    ContentLoaderFixture() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::ComponentRegistry::Of(world).Register<ThemeContent>();
        assets.Write(
            "Themes/Desert.json",
            R"({ "name": "Desert", "components": [ { "type": "ThemeContent", "fields": { "ground": "sand" } } ] })");
        // Valid JSON, but its components entry is a number and not a list: it can be read as a
        // document and not as an object template.
        assets.Write("Plain.json", R"({ "not": "a template", "components": 3 })");
        store.SetRoot(assets.path());
    }
    ~ContentLoaderFixture() override { Engine::Log::SetConsoleEnabled(true); }

    // Makes a callback that records the caller's name and the ground it got, such as "first sand",
    // or "first nothing" for a null component. The name is captured by value because the callback
    // may run long after this call has returned.
    std::function<void(ThemeContent*)> Note(std::string who) {
        return [this, who](ThemeContent* theme) {
            calls.push_back(who + (theme ? " " + theme->ground : " nothing"));
        };
    }
};

TEST_F(ContentLoaderFixture, CallersOfOneKeyShareOneLoadAndALoadedKeyIsServedAtOnce) {
    loader.GetByComponent<ThemeContent>("Themes/Desert", Note("first"));
    loader.GetByComponent<ThemeContent>("Themes/Desert", Note("second"));
    EXPECT_EQ(store.ReferenceCount("Themes/Desert"), 1);
    // Even the first caller is not served inside the call while the key is loading; both wait for
    // the step and are then called in the order they asked.
    EXPECT_TRUE(calls.empty());
    world.Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first sand", "second sand"}));
    loader.GetByComponent<ThemeContent>("Themes/Desert", Note("third"));
    EXPECT_EQ(calls.back(), "third sand") << "inside the call";
    EXPECT_EQ(store.ReferenceCount("Themes/Desert"), 1);
}

TEST_F(ContentLoaderFixture, TheHandedObjectIsDormantLikeATemplate) {
    ThemeContent* theme = nullptr;
    loader.GetByComponent<ThemeContent>("Themes/Desert", [&](ThemeContent* t) { theme = t; });
    world.Step(1);
    ASSERT_NE(theme, nullptr);
    EXPECT_FALSE(theme->gameObject().activeSelf());
    EXPECT_FALSE(theme->awoken);
    ASSERT_NE(loader.GetTemplateSync("Themes/Desert"), nullptr) << "instances are made from the template";
    // A Ref tests false once its object is destroyed, where a plain pointer would dangle after the
    // unload.
    Engine::Ref<Engine::GameObject> object(&theme->gameObject());
    loader.Unload("Themes/Desert");
    world.Step(1);
    EXPECT_FALSE(object) << "unloading takes the dormant object away";
}

TEST_F(ContentLoaderFixture, ASecondLoadOfAKnownKeyIsIgnoredWithItsCallback) {
    int first = 0, second = 0;
    // Adds 1 for a document and 100 for null, so a total of 1 means exactly one call, and with a
    // document.
    loader.Load("Themes/Desert", [&](const Engine::Json* document) { first += document ? 1 : 100; });
    loader.Load("Themes/Desert", [&](const Engine::Json*) { ++second; });
    world.Step(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    loader.Load("Themes/Desert", [&](const Engine::Json*) { ++second; });
    EXPECT_EQ(second, 0) << "loaded keys are ignored too";
}

TEST_F(ContentLoaderFixture, AReadAheadCompletesLaterUnlessSomeoneAsksForTheKeyMeanwhile) {
    // Taken from the class so that the cases below follow when the read-ahead delay changes.
    const int later = ContentLoader::kReadAheadFrames;
    const struct {
        int askAfter;  // frames after the read ahead that a Get asks for the key; -1: nobody does
        int completesAfter;
    } cases[] = {{-1, later}, {0, 1}, {3, 4}, {later - 1, later}};
    // An asking brings completion to the next step: asked after 3 frames, the load is done after
    // 4. Asked on the last frame before the delay ends, it gains nothing and both come out at the
    // full delay.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.askAfter);
        // A fresh loader per case, since a key already known to the fixture's loader would not be
        // read ahead again. The count of 1 in later rounds also needs the previous round's loader
        // to have given its reference back.
        ContentLoader own(world);
        own.ReadAhead("Themes/Desert");
        own.ReadAhead("Themes/Desert");
        EXPECT_EQ(store.ReferenceCount("Themes/Desert"), 1) << "a known key is not loaded twice";
        int frames = 0;
        bool got = false;
        // The bound of twice the delay ends the loop when a load does not complete, and the frame
        // count then fails. Polling with the synchronous lookup does not hurry the load, or the
        // case without an asking would finish early.
        while (!own.GetByComponentSync<ThemeContent>("Themes/Desert") && frames < 2 * later) {
            // Asks before the step of the same round, so askAfter 0 is an asking right behind the
            // read ahead.
            if (frames == c.askAfter)
                own.GetByComponent<ThemeContent>("Themes/Desert", [&](ThemeContent* t) { got = t != nullptr; });
            world.Step(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.completesAfter);
        EXPECT_EQ(got, c.askAfter >= 0);
    }
}

TEST_F(ContentLoaderFixture, TheSyncLookupAnswersOnlyOnceTheObjectHasLoaded) {
    loader.Load("Themes/Desert");
    // Null while the load is still under way; the lookup neither waits for it nor completes it.
    EXPECT_EQ(loader.GetByComponentSync<ThemeContent>("Themes/Desert"), nullptr);
    world.Step(1);
    ASSERT_NE(loader.GetByComponentSync<ThemeContent>("Themes/Desert"), nullptr);
    EXPECT_EQ(loader.GetByComponentSync<ThemeContent>("Themes/Desert")->ground, "sand");
    EXPECT_EQ(loader.GetByComponentSync<ThemeContent>("Unknown"), nullptr);
}

TEST_F(ContentLoaderFixture, AfterAnUnloadTheKeyLoadsAgainAndCallbacksOfTheOldLoadStayQuiet) {
    loader.GetByComponent<ThemeContent>("Themes/Desert", Note("before"));
    // Unloads while the load is still pending: the reference goes at once and the waiting callback
    // is dropped, not called with null.
    loader.Unload("Themes/Desert");
    EXPECT_EQ(store.ReferenceCount("Themes/Desert"), 0);
    // Unloading a key that was not loaded is allowed and does nothing the checks below can notice.
    loader.Unload("Never loaded");
    world.Step(1);
    EXPECT_TRUE(calls.empty());
    loader.GetByComponent<ThemeContent>("Themes/Desert", Note("after"));
    // The second load starts from the beginning, so nothing is available until the next step.
    EXPECT_FALSE(loader.GetByComponentSync<ThemeContent>("Themes/Desert"));
    world.Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"after sand"}));
}

TEST_F(ContentLoaderFixture, AFailedLoadIsKeptAndHandsNothingUntilUnloaded) {
    Engine::LogCapture log;
    // A marker that is neither null nor ever dereferenced: if it has become null afterwards, the
    // callback did run and was given null.
    const Engine::Json* handed = reinterpret_cast<const Engine::Json*>(1);
    loader.Get<const Engine::Json>("Missing", [&](const Engine::Json* d) { handed = d; });
    // Get and GetByComponent treat a failure differently: the first calls back with null, the
    // second logs an error and does not call back.
    loader.GetByComponent<ThemeContent>("Missing", Note("component"));
    world.Step(1);
    EXPECT_EQ(handed, nullptr);
    EXPECT_TRUE(calls.empty()) << "a component callback is not called for a failed load";
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error,
                     "[ContentLoader] 'Missing' did not load; there is no ThemeContent to hand over"));
    // Not retried: a new asking hands nothing at once.
    assets.Write("Missing.json", R"({ "name": "Missing", "components": [ { "type": "ThemeContent" } ] })");
    // Sets the marker again, so that the null below can only come from this new call, which
    // answers without a step.
    handed = reinterpret_cast<const Engine::Json*>(1);
    loader.Get<const Engine::Json>("Missing", [&](const Engine::Json* d) { handed = d; });
    EXPECT_EQ(handed, nullptr);
    // Makes the loader forget the failure; the next Get then finds the file written above.
    loader.Unload("Missing");
    loader.Get<const Engine::Json>("Missing", [&](const Engine::Json* d) { handed = d; });
    world.Step(1);
    EXPECT_NE(handed, nullptr);
}

TEST_F(ContentLoaderFixture, AnAssetOfAnotherKindReachesTheCallbackAsNothing) {
    Engine::LogCapture log;
    const Engine::ObjectTemplate* asTemplate = reinterpret_cast<const Engine::ObjectTemplate*>(1);
    // Starts at null, the reverse of the marker above, because this callback is expected to bring
    // a document.
    const Engine::Json* asDocument = nullptr;
    loader.Get<const Engine::ObjectTemplate>("Plain",
                                             [&](const Engine::ObjectTemplate* t) { asTemplate = t; });
    // Asks for the same key as another kind: the mismatch concerns the caller that wanted a
    // template and does not make the load itself fail.
    loader.Get<const Engine::Json>("Plain", [&](const Engine::Json* d) { asDocument = d; });
    world.Step(1);
    EXPECT_EQ(asTemplate, nullptr);
    EXPECT_NE(asDocument, nullptr);
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error, "[ContentLoader] 'Plain' is not an object template"));
}

}  // namespace ContentLoaderTest
